/*
 * Holds the typed string, shows it through a text component and sets a blinking caret behind it.
 * Focus follows the interface's selection: activate and deactivate change the selected object, and
 * onSelect and onDeselect, called back from there, set the flag. While focused, update applies
 * typing first, then the blink, then enter or escape. Changes of text, focus and blink are shown
 * through refresh.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

std::string InputField::limited(const std::string& t) const {
  if (characterLimit <= 0) return t;
  std::size_t i = 0;
  // Steps over whole code points, so the cut does not split a character: a limit of 2 on "aéb"
  // keeps 3 bytes.
  for (int n = 0; n < characterLimit && i < t.size(); ++n) decodeUtf8(t, i);
  return t.substr(0, i);
}

void InputField::setText(const std::string& t) {
  std::string next = limited(t);
  // Compared after cutting, so typing into a full field raises no event.
  if (next == text_) return;
  text_ = std::move(next);
  refresh();
  onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(const std::string& t) {
  text_ = limited(t);
  refresh();
}

void InputField::start() {
  if (!caret && textComponent) {
    // A thin bar beside the text, in the text's colour.
    GameObject& go = world().createObject("Caret", &textComponent->transform());
    auto& r = go.addComponent<RectTransform>();
    r.setAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
    auto& img = go.addComponent<Image>();
    img.raycastTarget = false;
    caret = img;
  }
  refresh();
}

void InputField::refresh() {
  Text* t = textComponent.get();
  if (t) t->setText(text_);
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty() && !focused_);
  if (Image* c = caret.get()) {
    // The caret shows for the first half of each one-second blink.
    bool show = focused_ && blink_ < 0.5f;
    c->setEnabled(show);
    if (show && t) {
      RectTransform& cr = c->rectTransform();
      float size = t->fontSize();
      float x = t->preferredWidth() + 1.0f;
      const Rect& tr = t->rectTransform().rect();
      // Remainder 1 is treated as centred, 2 as right-aligned: a text 60 wide in a rectangle of
      // 200 puts the caret at 100 + 30 + 1 = 131.
      if (static_cast<int>(t->alignment()) % 3 == 1) x = tr.width * 0.5f + t->preferredWidth() * 0.5f + 1.0f;
      else if (static_cast<int>(t->alignment()) % 3 == 2) x = tr.width + 1.0f;
      cr.setSizeDelta(Vec2(std::max(1.0f, size * 0.08f), size * 1.1f));
      cr.setAnchoredPosition(Vec2(x, 0.0f));
      c->setColor(t->color());
    }
  }
}

void InputField::activate() {
  if (!isInteractable()) return;
  world().module<Interface>().setSelected(&gameObject());
}

void InputField::deactivate() {
  if (world().module<Interface>().selected() == &gameObject()) world().module<Interface>().setSelected(nullptr);
}

void InputField::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (!isInteractable()) world().module<Interface>().setSelected(nullptr);
}

void InputField::onSelect() {
  if (!isInteractable()) return;
  focused_ = true;
  blink_ = 0.0f;
  refresh();
}

void InputField::onDeselect() {
  // Without this test a field that refused the selection would still raise onEndEdit.
  if (!focused_) return;
  focused_ = false;
  refresh();
  onEndEdit.invoke(text_);
}

void InputField::update() {
  if (!focused_) return;
  const InputState& in = world().input();
  if (!isInteractable()) {
    deactivate();
    return;
  }
  // A copy of the text only in a frame that types: a focused field idles without taking memory.
  if (in.getKeyDown(Key::backspace) || !in.textInput.empty()) {
    bool changed = false;
    std::string next = text_;
    if (in.getKeyDown(Key::backspace) && !next.empty()) {
      next.resize(dropLastCodePoint(next));
      changed = true;
    }
    for (std::size_t i = 0; i < in.textInput.size();) {
      std::size_t at = i;
      char32_t cp = decodeUtf8(in.textInput, i);
      if (cp < 0x20 || cp == 0x7F) continue; // control characters do not type
      next.append(in.textInput, at, i - at);
      changed = true;
    }
    if (changed) setText(next);
  }
  blink_ += time().unscaledDeltaTime();
  if (blink_ >= 1.0f) blink_ -= 1.0f;
  refresh();
  if (in.getKeyDown(Key::enter)) {
    // Submit comes before the focus goes, so listeners get onSubmit first and onEndEdit after it.
    onSubmit.invoke(text_);
    deactivate();
  } else if (in.getKeyDown(Key::escape)) {
    deactivate();
  }
}

} // namespace engine::ui
