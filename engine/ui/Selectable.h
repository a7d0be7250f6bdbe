#pragma once
// Interactive elements (buttons, sliders, toggles, text fields): interactable
// or not (by themselves or through a canvas group above), and tinting their
// target graphic by state. Keys and a gamepad reach them too: on a screen that
// takes focus navigation (FocusScope) the focused one is submitted by Enter or
// A, and may take the arrow keys for itself (a slider's value).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Graphic;
class RectTransform;

struct ColorBlock {
  Color normal = color::white;
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class SelectableSettings {
public:
  /// The graphic tinted by state (defaults to the one on this object).
  Handle<Graphic> targetGraphic;
  ColorBlock colors;
  /// Whether focus navigation stops here.
  bool focusable = true;

private:
  friend class Selectable;
  bool interactable_ = true;
};

class Selectable : public WithSettings<Component, SelectableSettings>,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  /// Interactable itself and under no canvas group that forbids it.
  bool isInteractable() const;
  bool isPressed() const { return pointerDown_ && pointerInside_; }
  bool isHighlighted() const { return pointerInside_; }

  /// Enter or the gamepad's A while focused: what a tap does.
  virtual void submit() {}
  /// An arrow key or the D-pad while focused, (±1, 0) or (0, ±1) with y up;
  /// true when the element used it (a slider along its axis), so focus stays.
  virtual bool nudge(Vec2 /*direction*/) { return false; }

  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// The interface passes down what the canvas groups above allow, as it draws.
  void setGroupsInteractable(bool allowed);

protected:
  /// Tints the target graphic for the current state.
  void refreshTint();
  RectTransform* rect() const { return rect_; }

private:
  bool groupsAllow_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  RectTransform* rect_ = nullptr;
};

} // namespace engine::ui
