#pragma once
// An on/off switch drawn as a slider whose knob glides between 0 and 1; a click
// flips it and raises onChange.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Slider;
}

namespace velora {

class SettingsToggleButton : public engine::Component {
public:
  engine::Handle<engine::ui::Slider> slider;
  engine::Event<bool> onChange;
  bool _on = false;

  bool on() const { return _on; }
  /// Sets the state without raising onChange.
  void setOn(bool value) { _on = value; }
  void SetValue(bool value) { _on = value; }
  void OnClickCallback();

  void start() override;
  void update() override;
};

} // namespace velora
