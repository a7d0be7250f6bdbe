#include "car/CarTelemetry.h"

#include "car/CarController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace velora {

namespace {
long stepsSoFar(const engine::Time& t) { return std::lround(t.fixedTime() / engine::Time::kFixedDeltaTime); }
} // namespace

void CarTelemetry::awake() {
  // Rows fall on whole physics steps, so runs of the same length print the same rows.
  const long steps = std::lround(interval / engine::Time::kFixedDeltaTime);
  _stepsPerRow = steps < 1 ? 1 : steps;
  _firstStep = stepsSoFar(time());
  _nextRow = _stepsPerRow;
}

void CarTelemetry::update() {
  const CarController* c = car.get();
  if (!c || !output) return;
  if (!_headerWritten) {
    *output << "t,speed,drift_deg,wheels_grounded\n";
    _headerWritten = true;
  }
  // Sampled after the frame's physics steps; a frame of several steps prints each row it passed.
  const long steps = stepsSoFar(time()) - _firstStep;
  while (steps >= _nextRow) {
    int grounded = 0;
    for (SurfaceType s : c->GetWheelSurfaceTypes()) grounded += s != SurfaceType::none;
    char row[96];
    std::snprintf(row, sizeof row, "%.1f,%.2f,%.1f,%d\n",
                  _nextRow * static_cast<double>(engine::Time::kFixedDeltaTime),
                  engine::math::magnitude(c->GetVelocity()), c->GetSignedDriftAngle() * engine::math::kRad2Deg,
                  grounded);
    *output << row;
    _nextRow += _stepsPerRow;
  }
}

} // namespace velora
