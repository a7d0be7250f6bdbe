#include "ui/SettingsTextBox.h"

#include "engine/ui/InputField.h"

namespace velora {

std::string SettingsTextBox::Value() const {
  const engine::ui::InputField* field = _inputField.get();
  return field ? field->text() : std::string();
}

void SettingsTextBox::SetValue(const std::string& value) {
  if (engine::ui::InputField* field = _inputField.get()) field->setText(value);
}

std::string SettingsTextBox::Clean(const std::string& text) const {
  if (_allowedCharacters.empty()) return text;
  std::string kept;
  kept.reserve(text.size());
  // Byte by byte: a character outside the allowed list, however encoded, goes whole
  // only when the list is ASCII, which every list the game uses is.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x80 && _allowedCharacters.find(c) != std::string::npos) kept.push_back(c);
  return kept;
}

void SettingsTextBox::start() {
  if (engine::ui::InputField* field = _inputField.get())
    field->onValueChanged.subscribe(*this, [this](const std::string& text) {
      const std::string cleaned = Clean(text);
      if (engine::ui::InputField* f = _inputField.get())
        if (cleaned != text) f->setTextWithoutNotify(cleaned);
      onValueChanged.invoke(cleaned);
    });
}

} // namespace velora
