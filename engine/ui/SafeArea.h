#pragma once
// Keeps an element inside the part of the screen nothing covers: it fills its
// parent (a screen-space canvas's root, which covers the window) less the safe
// area's insets that the platform reports (engine/platform Screen: 0 on the
// desktop, a notch or rounded corners on a phone). Screens lay their content
// out under one; backgrounds that should reach the edges go beside it.
#include "engine/core/Component.h"
#include "engine/platform/Screen.h"

namespace engine::ui {

class Interface;

struct SafeAreaSettings {
  /// Extra canvas units kept clear along every edge, beyond the insets.
  float margin = 0.0f;
};

class SafeArea : public WithSettings<Component, SafeAreaSettings> {
public:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// Fits the rectangle to the insets (pixels) at the canvas's scale, when they changed.
  void apply(const SafeAreaInsets& insets, float pixelsPerUnit);

private:
  Interface* ui_ = nullptr;
  SafeAreaInsets applied_{-1, -1, -1, -1};
  float appliedScale_ = 0.0f;
  float appliedMargin_ = -1.0f;
};

} // namespace engine::ui
