#pragma once
// Keeps an orthographic camera's visible width fixed whatever the screen's aspect
// ratio: screenWidth / 100 world units across.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

namespace velora {

struct FixedWidthCameraSettings {
  /// Hundredths of a world unit across the view.
  float screenWidth = 600.0f;
};

class FixedWidthCamera : public engine::WithSettings<engine::Component, FixedWidthCameraSettings> {
public:
  /// Found on its own object at creation.
  engine::Handle<engine::Camera> _camera;
  /// World units: the half-height set on the camera.
  float size = 0.0f;
  /// Screen height / width.
  float ratio = 0.0f;
  float screenHeight = 0.0f;

  void awake() override;
  void update() override;

private:
  void Fit();
};

} // namespace velora
