#pragma once
// A panel that slides on or off screen in real time (it works while paused). A
// goal is in panel sizes times distanceMultiplier from the panel's designed
// place: (0, 0) is that place, (0, 1) one and a half panel heights above it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace velora {

struct UISlideSettings {
  float distanceMultiplier = 1.5f;
  engine::Vec2 startPosition{-1.0f, 0.0f};
  float speed = 10.0f;
};

class UISlide : public engine::WithSettings<engine::Component, UISlideSettings> {
public:

  engine::Handle<engine::ui::RectTransform> rectTransform;
  /// The designed anchored position.
  engine::Vec2 centerPosition{0.0f};
  engine::Vec2 maxOffset{0.0f};
  engine::Vec2 goal{0.0f};

  /// A goal asked for before the first frame is kept: the panel still starts at
  /// startPosition and slides from there.
  void SlideTo(engine::Vec2 destination) {
    goal = destination;
    _goalAsked = true;
  }
  void SlideToCenter() { SlideTo({0.0f, 0.0f}); }
  void SlideToTop() { SlideTo({0.0f, 1.0f}); }
  void SlideToBottom() { SlideTo({0.0f, -1.0f}); }
  /// The anchored position the panel moves toward.
  engine::Vec2 GoalPosition() const { return centerPosition + goal * maxOffset; }

  void awake() override;
  void start() override;
  void update() override;

private:
  bool _goalAsked = false;
};

} // namespace velora
