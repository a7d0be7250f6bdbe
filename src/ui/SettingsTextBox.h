#pragma once
// A text field that keeps only the allowed characters (all, when none are named).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::ui {
class InputField;
}

namespace velora {

struct SettingsTextBoxSettings {
  /// Empty: every character is allowed.
  std::string _allowedCharacters;
  engine::Handle<engine::ui::InputField> _inputField;
};

class SettingsTextBox : public engine::WithSettings<engine::Component, SettingsTextBoxSettings> {
public:
  engine::Event<const std::string&> onValueChanged;

  std::string Value() const;
  void SetValue(const std::string& value);
  /// The text without the characters that are not allowed.
  std::string Clean(const std::string& text) const;

  void start() override;
};

} // namespace velora
