#pragma once
// Scroll views: content moved inside a viewport by dragging (or the mouse
// wheel), horizontally, vertically or both. The normalised position is 0 at
// the left / bottom and 1 at the right / top; the velocity is in canvas units
// per second, and after a drag ends inertia slows it (to 0.135 of itself per
// second by default). Content past the edges springs back (elastic), stops
// there (clamped) or stays (unrestricted). Runs on unscaled time, so it works
// while the game is paused.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;
class Interface;

enum class MovementType { unrestricted, elastic, clamped };

struct ScrollRectSettings {
  Handle<RectTransform> content;
  /// Null: this object's own rectangle.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::elastic;
  /// Seconds the content takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Velocity kept after one second without a drag.
  float decelerationRate = 0.135f;
  /// Canvas units per wheel step.
  float scrollSensitivity = 20.0f;
};

class ScrollRect : public WithSettings<Component, ScrollRectSettings>,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
  /// Raised with the normalised position whenever the content moves.
  Event<Vec2> onValueChanged;
  Event<const PointerEventData&> onBeginDragEvent;
  Event<const PointerEventData&> onEndDragEvent;

  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition();
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedAxis(v, 0); }
  void setVerticalNormalizedPosition(float v) { setNormalizedAxis(v, 1); }
  void stopMovement() { velocity_ = Vec2(0.0f); }

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void onScroll(PointerEventData& e) override;

  void awake() override;
  void onDisable() override;
  void lateUpdate() override;

  /// Advances inertia and spring-back by dt seconds (lateUpdate uses the unscaled frame time).
  void step(float dt);

private:
  struct Bounds {
    Vec2 min{0.0f}, max{0.0f};
    Vec2 size() const { return max - min; }
  };
  RectTransform* viewRect() const;
  void updateBounds();
  /// How far the content must move to sit inside the view after moving by delta.
  Vec2 offsetFor(Vec2 delta) const;
  void setContentPosition(Vec2 p);
  void setNormalizedAxis(float v, int axis);
  Vec2 localCursor(const PointerEventData& e) const;

  Vec2 velocity_{0.0f};
  bool dragging_ = false;
  Vec2 pointerStart_{0.0f};
  Vec2 contentStart_{0.0f};
  Vec2 previousPosition_{0.0f};
  bool hasPrevious_ = false;
  Bounds view_, content_;
  Interface* ui_ = nullptr;
};

} // namespace engine::ui
