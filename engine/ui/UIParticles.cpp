/*
 * Simulates a list of particles and draws each one as a square quad. update() turns elapsed time
 * into emissions, then ages and moves the particles and drops the expired ones. populateMesh()
 * builds the quads from that same list, so code that changes it marks the vertices dirty. Stopping
 * ends emission only: particles in flight live out their time.
 */
#include "engine/ui/UIParticles.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

void UIParticles::start() {
  raycastTarget = false;
  if (playOnAwake) play();
}

void UIParticles::play() {
  playing_ = true;
  elapsed_ = 0.0f;
  carry_ = 0.0f;
  emit(burstCount);
}

void UIParticles::emit(int count) {
  Random& rng = world().random();
  for (int i = 0; i < count; ++i) {
    float a = (rng.value() - 0.5f) * spreadDegrees * math::kDeg2Rad;
    float s = speed.x + (speed.y - speed.x) * rng.value();
    float life = lifetime * (0.75f + 0.5f * rng.value());
    // Angles start at straight up, hence sin for x and cos for y. The floor on life keeps
    // populateMesh() from dividing by zero.
    particles_.push_back({Vec2(0.0f), Vec2(std::sin(a), std::cos(a)) * s, 0.0f, std::max(0.01f, life)});
  }
  setVerticesDirty();
}

void UIParticles::update() {
  float dt = useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
  if (playing_) {
    elapsed_ += dt;
    // The fraction left over waits for later frames: at rate 30 and dt 0.025, 0.75 emits nothing,
    // then 1.5 emits one and keeps 0.5.
    carry_ += rate * dt;
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    if (n > 0) emit(n);
    if (elapsed_ >= duration) {
      if (loop) {
        elapsed_ = 0.0f;
        emit(burstCount);
      } else {
        playing_ = false;
      }
    }
  }
  if (particles_.empty()) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  setVerticesDirty();
}

void UIParticles::populateMesh(UiMesh& mesh, const MeshContext& ctx) {
  TexturePtr tex = sprite && sprite->texture ? sprite->texture : ctx.whiteTexture;
  Vec2 uvLo = sprite && sprite->texture ? Vec2(sprite->uv.x, sprite->uv.y) : ctx.whiteUv;
  Vec2 uvHi = sprite && sprite->texture ? Vec2(sprite->uv.x + sprite->uv.width, sprite->uv.y + sprite->uv.height) : ctx.whiteUv;
  Vec2 centre = rectTransform().rect().center();
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    float half = (startSize + (endSize - startSize) * t) * 0.5f;
    Color c = color::lerp(startColor, endColor, t);
    Vec2 at = centre + p.position;
    mesh.quad(tex, at - Vec2(half), at + Vec2(half), uvLo, uvHi, color::pack(c));
  }
}

} // namespace engine::ui
