#pragma once
// Draws the particles of the speed-lines system on its object as thin streaks
// along the view: each one on a ring of the emission radius round the view axis,
// so they rush past the edges of the picture and never across the car. The
// particles themselves carry no colour; only the streaks show.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Mesh.h"
#include "engine/render/Color.h"

namespace engine {
class ParticleSystem;
}

namespace content {

struct SpeedLineStreaksSettings {
  float length = 4.0f;  ///< m
  float width = 0.045f; ///< m
  engine::Color color{1.0f, 1.0f, 1.0f, 0.55f};
};

class SpeedLineStreaks : public engine::WithSettings<engine::Component, SpeedLineStreaksSettings> {
public:
  void awake() override;
  void lateUpdate() override;

private:
  engine::Handle<engine::ParticleSystem> _particles;
  engine::MeshPtr _mesh;
};

} // namespace content
