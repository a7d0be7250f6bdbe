/*
 * Switches the canvas scaler between matching width and height when the orientation flips; a
 * remembered orientation spares repeat writes, and a square screen counts as portrait.
 */
#include "engine/ui/OrientationScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/InputState.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void OrientationScaler::apply() {
  const InputState& in = world().input();
  const int landscape = in.screenWidth > in.screenHeight ? 1 : 0;
  if (landscape == landscape_) return;
  landscape_ = landscape;
  if (auto* scaler = getComponent<CanvasScaler>()) scaler->matchWidthOrHeight = landscape ? 1.0f : 0.0f;
}

} // namespace engine::ui
