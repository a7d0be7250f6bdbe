#include "camera/FixedWidthCamera.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace velora {

void FixedWidthCamera::awake() {
  _camera = getComponent<engine::Camera>();
  Fit();
}

void FixedWidthCamera::update() { Fit(); }

void FixedWidthCamera::Fit() {
  if (!_camera) return;
  // Pixels of what the camera draws into: the screen, or its render texture.
  ratio = static_cast<float>(_camera->pixelHeight()) / static_cast<float>(_camera->pixelWidth());
  screenHeight = screenWidth * ratio;
  size = screenHeight / 200.0f;
  _camera->orthographicSize = size;
}

} // namespace velora
