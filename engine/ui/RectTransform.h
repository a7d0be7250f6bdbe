#pragma once
// The rectangle of an interface element, on the same object as its transform.
// Anchors (min, max) are fractions of the parent's rectangle, the pivot a
// fraction of the own one; the anchored position is the pivot's offset from
// the anchor reference point (the anchors blended by the pivot), and
//   size       = (anchor max - anchor min) * parent size + size delta
//   offset min = anchored position - size delta * pivot
//   offset max = anchored position + size delta * (1 - pivot).
// The interface lays rectangles out once before drawing, only those that
// changed (and what depends on them), and writes the object's local position;
// world corners then follow the object's transform, so a world-space canvas
// rides along with whatever carries it.
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

#include <array>

namespace engine::ui {

class Interface;
class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectMask;
class Selectable;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;

class RectTransformSettings {
  friend class RectTransform;
  friend class Interface;
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
  Rect rect_;
};

class RectTransform final : public WithSettings<Component, RectTransformSettings> {
public:
  const Vec2& anchorMin() const { return anchorMin_; }
  const Vec2& anchorMax() const { return anchorMax_; }
  const Vec2& pivot() const { return pivot_; }
  const Vec2& anchoredPosition() const { return anchoredPosition_; }
  const Vec2& sizeDelta() const { return sizeDelta_; }
  Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1.0f) - pivot_); }

  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  void setSizeDelta(Vec2 v);
  /// Moves the lower-left corner, keeping the upper-right one.
  void setOffsetMin(Vec2 v);
  /// Moves the upper-right corner, keeping the lower-left one.
  void setOffsetMax(Vec2 v);
  /// Fills the parent: anchors 0..1, no offsets.
  void stretch();
  /// Sets the size along one axis (0: x, 1: y) whatever the anchors.
  void setSizeWithCurrentAnchors(int axis, float size);

  /// Canvas units in local space, relative to the pivot; current as of the last layout.
  const Rect& rect() const { return rect_; }
  /// Bottom-left, top-left, top-right, bottom-right, in world space (screen
  /// canvases: pixels, origin bottom-left).
  std::array<Vec3, 4> worldCorners() const;
  std::array<Vec3, 4> localCorners() const;
  /// A world point (screen pixels on a screen canvas) in this rectangle's local plane.
  Vec2 worldToLocal(Vec2 worldPoint) const;
  bool containsWorldPoint(Vec2 worldPoint) const { return rect_.contains(worldToLocal(worldPoint)); }

  /// The rectangle of the parent object, if it has one.
  RectTransform* parentRect() const;
  /// The canvas at the root of this element's tree, if any.
  Canvas* rootCanvas() const;
  /// The object's layout element, layout group and graphic, kept in slots as they
  /// wake so layout needs no search; null once asked to be destroyed.
  LayoutElement* layoutElement() const;
  LayoutGroup* layoutGroup() const;
  Graphic* graphic() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// The rectangle on a component's object, which keeps the component in one of
  /// its slots so the interface finds it without a search (the rectangle must be added first).
  template <class T>
  static RectTransform* link(T& component, T* RectTransform::*slot) {
    auto* r = component.template getComponent<RectTransform>();
    VELORA_ASSERT(r != nullptr, "interface components need a RectTransform on their object (add it first)");
    if (r) r->*slot = &component;
    return r;
  }
  template <class T>
  static void unlink(RectTransform* r, T& component, T* RectTransform::*slot) {
    if (r && r->*slot == &component) r->*slot = nullptr;
  }

private:
  friend class Interface;
  friend class Canvas;
  friend class CanvasGroup;
  friend class Graphic;
  friend class Mask;
  friend class RectMask;
  friend class Selectable;
  friend class LayoutGroup;
  friend class LayoutElement;
  friend class ContentSizeFitter;
  void changed();

  // Kept by the interface and the element's other components.
  bool dirty_ = true;
  bool queued_ = false;
  Interface* ui_ = nullptr;
  Canvas* canvas_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Graphic* graphic_ = nullptr;
  Mask* mask_ = nullptr;
  RectMask* rectMask_ = nullptr;
  Selectable* selectable_ = nullptr;
  LayoutGroup* layoutGroup_ = nullptr;
  LayoutElement* layoutElement_ = nullptr;
  ContentSizeFitter* fitter_ = nullptr;
};

} // namespace engine::ui
