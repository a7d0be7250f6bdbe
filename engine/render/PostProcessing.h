#pragma once
// The post-processing stack: a camera with an enabled PostProcessLayer blends
// every active global PostProcessVolume (by priority, then weight) into one set
// of effect settings and applies it to its picture.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <cstdint>

namespace engine {

class Rendering;

struct BloomSettings {
  bool enabled = false;
  float intensity = 0.6f; /// [0, ...) strength of the glow
  float threshold = 0.8f; /// [0, 1] brightness where glow starts
  float softKnee = 0.5f;  /// [0, 1] how gently it starts
  Color tint = color::white;
};

struct ColorGradingSettings {
  bool enabled = false;
  float exposure = 0.0f;   /// stops; +1 doubles the light
  float contrast = 0.0f;   /// [-1, 1]
  float saturation = 0.0f; /// [-1, 1]; -1 is grey
  float temperature = 0.0f; /// [-1, 1]; warm above 0, cool below
  Color colorFilter = color::white;
};

struct VignetteSettings {
  bool enabled = false;
  float intensity = 0.3f;  /// [0, 1]
  float smoothness = 0.4f; /// [0.01, 1]
  Color color = color::black;
};

struct PostProcessProfile {
  BloomSettings bloom;
  ColorGradingSettings colorGrading;
  VignetteSettings vignette;

  bool anyEnabled() const { return bloom.enabled || colorGrading.enabled || vignette.enabled; }
  /// This profile's enabled effects moved towards `over` by weight t in [0, 1].
  void blend(const PostProcessProfile& over, float t);
};

struct PostProcessVolumeSettings {
  float weight = 1.0f;   /// [0, 1]
  float priority = 0.0f; /// higher volumes blend over lower ones
  PostProcessProfile profile;
};

/// A set of effect settings that applies to every camera with a layer while it is active.
class PostProcessVolume : public WithSettings<Component, PostProcessVolumeSettings> {
public:
  void onEnable() override;
  void onDisable() override;

private:
  Rendering* rendering_ = nullptr;
};

/// Turns post-processing on for the camera on the same object.
class PostProcessLayer : public Component {
public:
  void onEnable() override;
  void onDisable() override;

private:
  Rendering* rendering_ = nullptr;
};

} // namespace engine
