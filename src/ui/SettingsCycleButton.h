#pragma once
// A button that steps through named options: each click moves to the next one
// (wrapping round) and raises onChangeIndex, then onChangeName in lower case.
// It shows on the interface kit's cycle button, whose taps and keys step it
// (the keys either way); the kit's face and label are its facade.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class CycleButton;
class Image;
class Text;
} // namespace engine::ui

namespace velora {

struct CycleMode {
  std::string name;
  engine::Vec4 buttonColor{1.0f};
};

struct SettingsCycleButtonSettings {
  /// Coloured with the mode's colour; may be absent.
  engine::Handle<engine::ui::Image> buttonFacade;
  /// Shows the mode's name; may be absent.
  engine::Handle<engine::ui::Text> facadeText;
  std::vector<CycleMode> cycleModes;
  /// The kit's control that is pressed; may be absent.
  engine::Handle<engine::ui::CycleButton> cycle;
};

class SettingsCycleButton : public engine::WithSettings<engine::Component, SettingsCycleButtonSettings> {
public:
  engine::Event<const std::string&> onChangeName;
  engine::Event<int> onChangeIndex;
  int index = 0;

  /// The mode at index, the last one for an index beyond them; null without modes.
  const CycleMode* CurrentSelected() const;
  void OnClickCallback() { Step(1); }
  /// Moves `steps` modes on (negative: back), wrapping round, and raises the events.
  void Step(int steps);
  void UpdateUI();
  /// Sets the index and refreshes, without events.
  void SetValue(int newIndex);
  /// Selects the first mode named so, ignoring case (no refresh, no events).
  void SetState(std::string_view name);

  void awake() override;
  void start() override { UpdateUI(); }

private:
  int Shown() const;
};

} // namespace velora
