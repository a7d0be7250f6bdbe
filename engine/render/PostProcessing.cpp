/*
 * Mixes post-processing profiles by weight and keeps volumes and layers registered with the
 * world's Rendering module while they are enabled. For a camera whose object has a registered
 * layer, Rendering starts from a default profile and blends the volumes in, lowest priority first,
 * so later ones pull the result towards themselves.
 */
#include "engine/render/PostProcessing.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Rendering.h"

namespace engine {
namespace {
float mix(float a, float b, float t) { return a + (b - a) * t; }
Color mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
} // namespace

void PostProcessProfile::blend(const PostProcessProfile& o, float t) {
  t = math::clamp01(t);
  // Leaves before any enabled flag is set, so a volume of zero weight turns nothing on.
  if (t <= 0.0f) return;
  if (o.bloom.enabled) {
    // Starts from zero strength with the other profile's look, so only intensity fades in: 0.6 at
    // t = 0.5 gives 0.3. The values follow the struct's field order.
    if (!bloom.enabled) bloom = BloomSettings{true, 0.0f, o.bloom.threshold, o.bloom.softKnee, o.bloom.tint};
    bloom.intensity = mix(bloom.intensity, o.bloom.intensity, t);
    bloom.threshold = mix(bloom.threshold, o.bloom.threshold, t);
    bloom.softKnee = mix(bloom.softKnee, o.bloom.softKnee, t);
    bloom.tint = mix(bloom.tint, o.bloom.tint, t);
  }
  if (o.colorGrading.enabled) {
    // Needs no such start: default grading values are neutral.
    colorGrading.enabled = true;
    colorGrading.exposure = mix(colorGrading.exposure, o.colorGrading.exposure, t);
    colorGrading.contrast = mix(colorGrading.contrast, o.colorGrading.contrast, t);
    colorGrading.saturation = mix(colorGrading.saturation, o.colorGrading.saturation, t);
    colorGrading.temperature = mix(colorGrading.temperature, o.colorGrading.temperature, t);
    colorGrading.colorFilter = mix(colorGrading.colorFilter, o.colorGrading.colorFilter, t);
  }
  if (o.vignette.enabled) {
    if (!vignette.enabled) vignette = VignetteSettings{true, 0.0f, o.vignette.smoothness, o.vignette.color};
    vignette.intensity = mix(vignette.intensity, o.vignette.intensity, t);
    vignette.smoothness = mix(vignette.smoothness, o.vignette.smoothness, t);
    vignette.color = mix(vignette.color, o.vignette.color, t);
  }
}

void PostProcessVolume::onEnable() {
  rendering_ = &world().module<Rendering>();
  rendering_->add(*this);
}

void PostProcessVolume::onDisable() {
  // The lists hold plain pointers, so this must leave them before it is destroyed.
  if (rendering_) rendering_->remove(*this);
  rendering_ = nullptr;
}

void PostProcessLayer::onEnable() {
  rendering_ = &world().module<Rendering>();
  rendering_->add(*this);
}

void PostProcessLayer::onDisable() {
  if (rendering_) rendering_->remove(*this);
  rendering_ = nullptr;
}

} // namespace engine
