/*
 * Checks the canvas size every frame, so a change of screen shape or camera size is followed.
 */
#include "ui/WorldSpaceCanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/InputState.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"
#include "engine/ui/RectTransform.h"

namespace velora {

void WorldSpaceCanvasScaler::update() {
  auto* rendering = world().findModule<engine::Rendering>();
  const engine::Camera* camera = rendering ? rendering->mainCamera() : nullptr;
  auto* rect = getComponent<engine::ui::RectTransform>();
  const engine::InputState& in = world().input();
  // A zero screen height would divide by zero below.
  if (!camera || !rect || in.screenHeight <= 0) return;
  const float h = camera->orthographicSize;
  // For h = 5 on 1920 x 1080 this gives about 71.1 x 40; the casts keep the ratio from being cut
  // to a whole number.
  const engine::Vec2 size(8.0f * h * static_cast<float>(in.screenWidth) / static_cast<float>(in.screenHeight), 8.0f * h);
  if (size != rect->sizeDelta()) rect->setSizeDelta(size);
}

} // namespace velora
