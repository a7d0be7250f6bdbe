#pragma once
// A screen that keys and a gamepad can walk. While one is shown (the topmost by
// its canvas's sorting order, then the one shown last), its selectables take
// the focus in turn: the arrow keys and the D-pad move it to the nearest one in
// that direction (a held key repeats), Tab and Shift+Tab through them in the
// order they were made (the reading order of a screen built top down), Enter
// and A press the focused one, and Escape and B raise onBack. The first key
// pressed only shows where the focus is. What lies outside the
// topmost screen is out of reach, so an overlay holds the focus until it goes.
// The focus shows as a ring around the element (the FocusRing style) once the
// keys or the pad moved it, and hides again when a pointer is used.
//
// Steering shares the arrow keys, A/D and the D-pad: while a screen with a
// FocusScope is up they navigate and do not steer (InputState::navigationActive).
// The heads-up display of a run has none, so keys steer there; the pause and
// game-over screens, the menus and the settings have one.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/UiTypes.h"

#include <string>

namespace engine::ui {

class Interface;
class Selectable;

struct FocusRing {
  /// A nine-sliced outline sprite, found by name in the interface.
  std::string sprite = "kit.outline";
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Canvas units between the element's edge and the ring.
  float gap = 4.0f;
  /// Canvas units of the ring's line; its sprite's line is `spriteLine` texels
  /// (the kit's: a seventh of its corner radius, so a 3-unit line has 21-unit corners).
  float width = 3.0f;
  float spriteLine = 6.0f;
  /// s of one pulse of its alpha between 1 and `pulseLow` (0: steady).
  float pulsePeriod = 1.2f;
  float pulseLow = 0.65f;
};

struct FocusScopeSettings {
  /// Where the focus starts when the screen is first walked; else the first
  /// selectable in reading order (top to bottom, left to right).
  Handle<Selectable> firstSelected;
  FocusRing ring;
};

class FocusScope : public WithSettings<Component, FocusScopeSettings> {
public:
  /// Escape or the gamepad's B while this is the topmost screen. With a
  /// listener, the Escape key is the screen's and does not also pause the game.
  Event<> onBack;

  /// The element with the focus on this screen (kept while another screen is over it).
  Selectable* focused() const { return focused_.get(); }

  void awake() override;
  void onEnable() override;
  void onDisable() override;

private:
  friend class FocusNavigator;
  Interface* ui_ = nullptr;
  Handle<Selectable> focused_;
  Handle<GameObject> ringObject_;
  std::uint64_t order_ = 0; // when it was shown, for equal sorting orders
};

} // namespace engine::ui
