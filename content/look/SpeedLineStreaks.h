#pragma once
// Draws the particles of the speed-lines system on its object as thin streaks
// along the view: each one on two arcs of the emission radius left and right of
// the view axis, a little below it where the car is, so they rush past the sides
// of the picture and never across the car or the sky. The particles themselves
// carry no colour; only the streaks show.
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
  /// Degrees above and below the horizontal that each side's arc reaches.
  float arc = 20.0f;
  /// How far below the view axis the arcs' centre lies, as a fraction of the radius.
  float drop = 0.3f;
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
