#pragma once
// Trails: a ribbon through the positions an object passed (skid marks, streaks).
// A point is laid whenever the object has moved minVertexDistance from the last
// one while emitting; points older than `time` go. Turning emission off and on
// again starts a new, separate ribbon. Points are laid in the render phase of
// every frame, with or without a window.
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

#include <limits>
#include <vector>

namespace engine {

enum class TrailAlignment {
  view,        // the ribbon turns to face the camera
  transformUp, // the ribbon lies flat across the object's up (ground-hugging marks)
};

struct TrailPoint {
  Vec3 position{0.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
  double time = 0.0;        // s of game time when laid
  bool startsRibbon = false; // not joined to the point before
};

struct TrailRendererSettings {
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  bool emitting = true;
  float time = 5.0f;              /// s a point lives; kUnlimited keeps them all
  float minVertexDistance = 0.1f; /// m
  float startWidth = 0.3f;        /// m at the newest point
  float endWidth = 0.3f;          /// m at the oldest point
  float widthMultiplier = 1.0f;
  /// From the newest point (0) to the oldest (1); empty: white.
  Gradient colorGradient;
  TrailAlignment alignment = TrailAlignment::view;
  /// m a flat ribbon is lifted along its up, so it does not flicker into the ground.
  float surfaceOffset = 0.01f;
  /// The oldest points go first beyond this many.
  int maxPositions = 20000;
};

class TrailRenderer : public WithSettings<Renderer, TrailRendererSettings> {
public:
  using TrailRendererSettings::time; // the setting, over Component::time()

  TrailRenderer();

  /// Erases every point laid so far.
  void clear();
  int positionCount() const { return static_cast<int>(state_.points.size() - state_.head); }
  Vec3 getPosition(int index) const { return point(index).position; }
  const TrailPoint& point(int index) const { return state_.points[state_.head + static_cast<std::size_t>(index)]; }
  /// Lays a point at a world position now (joined to the last one).
  void addPosition(const Vec3& position);

  /// Drops expired points and lays a new one if the object moved; `now` in game seconds.
  void advance(double now);
  /// Age share in [0, 1] of a point: 0 newest, 1 about to go.
  float ageFraction(int index, double now) const;

  Bounds bounds() const override;

  void onEnable() override;
  void onDisable() override;

private:
  struct State {
    std::vector<TrailPoint> points;
    std::size_t head = 0; // points before it are gone
    bool wasEmitting = false;
    bool registered = false;
    double now = 0.0;
  };
  void push(const TrailPoint& p);
  State state_;
};

} // namespace engine
