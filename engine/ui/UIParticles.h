#pragma once
// A particle effect inside the interface (coin bursts on a purchase): sprites
// that fly out from the element's centre, fall, shrink and fade, drawn with
// the canvas like any graphic. Simulated in canvas units, on unscaled time
// unless asked otherwise.
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine::ui {

struct UIParticlesSettings {
  SpritePtr sprite;
  /// Particles per second while playing; bursts come from emit() or burstCount.
  float rate = 0.0f;
  int burstCount = 20;   // emitted at play()
  float duration = 1.0f; // seconds of emission per play
  bool loop = false;
  bool playOnAwake = false;
  bool useUnscaledTime = true;
  float lifetime = 1.0f;                 // seconds
  Vec2 speed{150.0f, 350.0f};            // canvas units per second, min..max
  float spreadDegrees = 360.0f;          // around straight up
  Vec2 gravity{0.0f, -600.0f};           // canvas units per second squared
  float startSize = 24.0f, endSize = 6.0f; // canvas units
  Color startColor = color::white;
  Color endColor{1, 1, 1, 0};
};

class UIParticles : public WithSettings<Graphic, UIParticlesSettings> {
public:
  void play();
  void stop() { playing_ = false; }
  void clear() { particles_.clear(); setVerticesDirty(); }
  void emit(int count);
  bool isPlaying() const { return playing_; }
  std::size_t particleCount() const { return particles_.size(); }

  void start() override;
  void update() override;

protected:
  void populateMesh(UiMesh& mesh, const MeshContext& context) override;

private:
  struct Particle {
    Vec2 position, velocity;
    float age, life;
  };
  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0.0f, carry_ = 0.0f;
};

} // namespace engine::ui
