/*
 * Reads the starting alpha once in start, then blends from it in update by the share of fadeTime
 * elapsed.
 */
#include "ui/ImageFadeIn.h"

#include "engine/core/Time.h"

#include "engine/core/Math.h"

#include <algorithm>

namespace velora {

void ImageFadeIn::start() {
  if (auto* i = image.get()) startAlpha = i->color().w;
}

void ImageFadeIn::update() {
  timeAlive += time().deltaTime();
  // A fadeTime of 0 or less jumps straight to the target and avoids the division.
  const float t = fadeTime > 0.0f ? std::min(1.0f, timeAlive / fadeTime) : 1.0f;
  if (auto* i = image.get()) i->setAlpha(engine::math::lerp(startAlpha, targetAlpha, t));
}

} // namespace velora
