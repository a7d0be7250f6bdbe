/*
 * Each update finds the car's section, gathers the centre line around it and turns an aim point on
 * that line into steering at a fixed throttle. Locate() must run before Aim() is read, as it sets
 * that point.
 */
#include "content/road/CenterLineDriver.h"

#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "road/VeloraRoadSection.h"

#include "engine/core/World.h"

namespace content {

void CenterLineDriver::update() {
  velora::CarController* c = car.get();
  if (!c || !c->GetCarConfiguration()) return;
  int n = tracker ? tracker->GetCurrentSectionN() : -1;
  // Without a tracked section, the oldest laid piece stands in.
  if (n < 0 && generator)
    if (auto* oldest = dynamic_cast<velora::VeloraRoadSection*>(generator->Oldest())) n = oldest->N;
  if (!generator || !_line.Gather(*generator, n)) {
    c->UpdateControls(0.0f, throttle, false);
    return;
  }
  const engine::Vec3 p = c->transform().position();
  const engine::Vec3 velocity = c->GetVelocity();
  // Faster cars aim further ahead: with the default settings, 20 m/s gives 6 + 0.35 * 20 = 13 m.
  _line.Locate(p, lookAhead + lookAheadTime * glm::length(engine::Vec3(velocity.x, 0.0f, velocity.z)));
  const float steering = SteerTowards(p, c->transform().forward(), velocity, _line.Aim(),
                                      c->GetCarConfiguration()->MaxSteeringSpeed, maxLead, leadGain, headingGain);
  c->UpdateControls(steering, throttle, false);
}

} // namespace content
