#pragma once
// Pointer events over the interface, for touches and the mouse alike. A
// component receives an event by deriving from its handler; the interface
// delivers it to the topmost element under the pointer, climbing to the first
// ancestor that handles it (enter and exit reach every element entered or left).
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/InputState.h"

namespace engine::ui {

struct PointerEventData {
  /// The mouse's pointer id; touches use their own ids (0, 1, ...).
  static constexpr int kMouse = -1;

  int pointerId = kMouse;
  MouseButton button = MouseButton::left;
  Vec2 position{0.0f};      // pixels, origin bottom-left
  Vec2 delta{0.0f};         // pixels since the last event
  Vec2 pressPosition{0.0f}; // where the press began
  Vec2 scrollDelta{0.0f};   // wheel steps
  double pressTime = 0.0;   // unscaled seconds
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  /// Cleared by a handler of potential drags to start dragging at once.
  bool useDragThreshold = true;

  Handle<GameObject> hit;         // the topmost element under the pointer now
  Handle<GameObject> pointerEnter; // the element the pointer is over
  Handle<GameObject> pointerPress; // the element that took the press
  Handle<GameObject> rawPointerPress; // what was hit at the press
  Handle<GameObject> pointerDrag;  // the element being dragged

  bool isMouse() const { return pointerId == kMouse; }
};

struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& e) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& e) = 0;
};
struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
/// Before a drag may begin (right after the press on the element that would be dragged).
struct InitializePotentialDragHandler {
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void onScroll(PointerEventData& e) = 0;
};
/// Keyboard focus (text fields): a press selects the element pressed.
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void onSelect() = 0;
  virtual void onDeselect() = 0;
};

} // namespace engine::ui
