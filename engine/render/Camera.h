#pragma once
// Cameras draw the world into the screen or into a render texture. The camera
// looks along its object's +z with +y up; screen positions are pixels with the
// origin at the bottom-left, as input positions are.
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>

namespace engine {

enum class ClearFlags {
  sky,        // the scene's sky gradient
  solidColor, // backgroundColor
  depthOnly,  // keep the colour, clear depth (a camera drawn over another)
  nothing,
};

struct CameraSettings {
  float fieldOfView = 60.0f;     /// degrees, vertical
  bool orthographic = false;
  float orthographicSize = 5.0f; /// world units, half the visible height
  float nearClipPlane = 0.3f;    /// m
  float farClipPlane = 1000.0f;  /// m
  ClearFlags clearFlags = ClearFlags::sky;
  Color backgroundColor = color::hex(0x314D79);
  /// Null: the screen.
  RenderTexturePtr targetTexture;
  /// Cameras draw in increasing depth (those with a target texture first).
  float depth = 0.0f;
  /// Layers drawn: bit n for layer n.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
};

class Camera : public WithSettings<Component, CameraSettings> {
public:
  /// Size of what the camera draws into, pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  /// Pixels (origin bottom-left); z is the distance in front of the camera along its view.
  Vec3 worldToScreenPoint(const Vec3& world) const;
  /// (0, 0) bottom-left to (1, 1) top-right; z as above.
  Vec3 worldToViewportPoint(const Vec3& world) const;
  /// z: distance in front of the camera.
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  Vec3 viewportToWorldPoint(const Vec3& viewport) const;
  /// From the near plane through the pixel.
  Ray screenPointToRay(const Vec2& screen) const;
  Ray viewportPointToRay(const Vec2& viewport) const;

  /// Draws one frame into the target now (e.g. a thumbnail).
  void render();

  void onEnable() override;
  void onDisable() override;

private:
  bool registered_ = false;
};

} // namespace engine
