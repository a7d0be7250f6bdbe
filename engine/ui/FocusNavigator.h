#pragma once
// The interface's keyboard and gamepad focus (see FocusScope for what the keys
// do): which screen is topmost, which of its selectables has the focus, moving
// it by direction or in reading order, scrolling it into view, and the ring
// drawn around it. Owned by the Interface, which feeds it each frame.
#include "engine/core/Handle.h"
#include "engine/core/InputState.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <vector>

namespace engine {
class World;
class GameObject;
} // namespace engine

namespace engine::ui {

class FocusScope;
class Interface;
class Selectable;

class FocusNavigator {
public:
  /// s a held arrow waits before it repeats, then between repeats.
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.11f;

  FocusNavigator(World& world, Interface& ui) : world_(world), ui_(ui) {}

  void add(FocusScope& scope);
  void remove(FocusScope& scope);
  /// The topmost screen shown, or null.
  FocusScope* top() const;

  /// The frame's keys and pad, after pointers; says whether keys navigate this frame.
  void update(InputState& in, float unscaledDeltaTime);
  /// A pointer pressed this element: its selectable takes the focus, and the ring hides.
  void pointerPressed(GameObject* pressed);
  /// After layout, before drawing: puts the ring around the focused element.
  void placeRing();

  Selectable* focused() const;
  bool ringShown() const { return ringShown_ && focused(); }
  /// Gives an element the focus on its screen (which may still be building).
  void focus(Selectable* s, bool showRing);

private:
  void handle(InputState& in, float dt);
  /// Makes, shows or hides the topmost screen's ring (and hides the others').
  void showRing(FocusScope* scope);
  void collect(FocusScope& scope);
  Selectable* firstOf(FocusScope& scope);
  Selectable* inDirection(Selectable& from, Vec2 direction);
  Selectable* inOrder(Selectable* from, int step);
  void moveTo(FocusScope& scope, Selectable* s);
  void scrollIntoView(Selectable& s);
  bool isCandidate(Selectable& s) const;
  /// Direction asked this frame ((0, 0): none), with key repeat.
  Vec2 direction(const InputState& in, float dt);

  World& world_;
  Interface& ui_;
  std::vector<FocusScope*> scopes_; // enabled
  std::uint64_t nextOrder_ = 1;
  std::vector<Selectable*> candidates_; // scratch
  Handle<FocusScope> lastTop_;
  bool ringShown_ = false;
  Vec2 held_{0.0f};
  float heldFor_ = 0.0f;
  float nextRepeat_ = 0.0f;
  bool warnedSprite_ = false;
};

} // namespace engine::ui
