#pragma once
// A one-line text field: a press focuses it; while focused it takes the typed
// text (the window's text input), backspace deletes the last character, enter
// submits and escape gives up the focus. A caret blinks after the text; the
// placeholder shows while the text is empty.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine::ui {

class Text;
class Image;

class InputFieldSettings {
public:
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  /// Drawn after the text while focused; made by the field when absent.
  Handle<Image> caret;
  /// Characters (not bytes); 0: no limit.
  int characterLimit = 0;

private:
  friend class InputField;
  std::string text_;
};

class InputField : public WithSettings<Selectable, InputFieldSettings>, public SelectHandler {
public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;
  /// When the focus goes (after a submit too).
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Cut to the character limit; raises onValueChanged when it changes.
  void setText(const std::string& t);
  void setTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  void activate();
  void deactivate();
  /// Enter on a focused field starts typing into it.
  void submit() override {
    if (isActiveAndEnabled() && isInteractable()) activate();
  }

  void onPointerDown(PointerEventData& e) override;
  void onSelect() override;
  void onDeselect() override;
  void start() override;
  void update() override;

private:
  void refresh();
  std::string limited(const std::string& t) const;
  bool focused_ = false;
  float blink_ = 0.0f;
};

} // namespace engine::ui
