/*
 * Follows the car over numbered road sections, one physics step at a time. A step first updates
 * the motion flags from the section found earlier, then casts a ray down for the section under the
 * car, then compares its number with the highest one reached. Sections are held as a handle plus
 * an interface pointer; the pointer may be used only while the handle is alive, which
 * CurrentSection() and MaxSection() check.
 */
#include "road/CarTracker.h"

#include "Utils/ColliderMarks.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace velora {

engine::Collider* CarTracker::CurrentCollider() const { return _currentCollider.get(); }

int CarTracker::GetCurrentSectionN() const {
  TrackableRoadSection* section = CurrentSection();
  return section ? section->GetN() : -1;
}

// Climbs from the object through its parents and skips components already marked for destruction,
// so a piece being removed is not picked up again.
engine::Component* CarTracker::GetParentSection(engine::GameObject& object) {
  for (engine::Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (!c->destroyRequested() && dynamic_cast<TrackableRoadSection*>(c.get())) return c.get();
  return nullptr;
}

void CarTracker::UpdateIsMovingForward(const engine::Vec3& carPosition) {
  TrackableRoadSection* section = CurrentSection();
  if (!section) return;
  const float t = section->GetT(carPosition);
  const float n = static_cast<float>(section->GetN());
  // t is comparable only within one section, so a higher section restarts _maxT. Going from
  // section 3 at t 0.9 to section 4 at t 0.1 still counts as new road.
  if (_maxSectionN < n) {
    _maxT = t;
    _maxSectionN = n;
    _isMovingForwardAndOnNewRoad = true;
  } else if (_maxSectionN > n) {
    _isMovingForwardAndOnNewRoad = false;
  } else {
    // Standing still at the farthest point counts as new road, because equality passes.
    _isMovingForwardAndOnNewRoad = t >= _maxT;
    _maxT = std::max(t, _maxT);
  }
  // Compares number first and t second, against the values of the previous update, so these are
  // overwritten only afterwards.
  _isMovingForward = _currentSectionN < n || (_currentSectionN == n && t >= _currentT);
  _currentSectionN = n;
  _currentT = t;
}

void CarTracker::SetCurrentSection(engine::Component* section, engine::Collider* collider) {
  // Most steps find the piece of the step before: no cast then.
  auto* trackable = section == _currentSectionObject.get() ? _currentSection
                                                           : dynamic_cast<TrackableRoadSection*>(section);
  if (!trackable) return;
  _currentSectionObject = section;
  _currentSection = trackable;
  _currentCollider = collider;
}

// Takes the first hit, in the order raycastAll returns them, that belongs to a section. Without
// such a hit the previous section stays current, for example while the car is in the air.
void CarTracker::FindSectionUnderCar() {
  auto& physics = world().module<engine::PhysicsWorld>();
  const engine::Vec3 origin = transform().position() + engine::Vec3(0.0f, _relativeRaycastStartHeight, 0.0f);
  for (const engine::RaycastHit& hit : physics.raycastAll(origin, -engine::math::kUp, _maxRayDistance)) {
    engine::Collider* collider = hit.collider.get();
    if (!collider) continue;
    // Pieces built by content carry their section on their colliders' marks.
    engine::Component* section = (hit.userValue & ColliderMarks::kRoadSection) ? hit.userComponent.get()
                                                                               : GetParentSection(collider->gameObject());
    if (section) {
      SetCurrentSection(section, collider);
      return;
    }
  }
}

void CarTracker::AfterSectionFound() {
  const int n = GetCurrentSectionN();
  if (n >= 0) {
    // With a highest section of 6, section 5 is tolerated and section 4 raises the event.
    if (n >= _lastSection) _lastSection = n;
    else if (n < _lastSection - 1) _onTravelBackwards.invoke();
  }
  TrackableRoadSection* current = CurrentSection();
  TrackableRoadSection* farthest = MaxSection();
  // If the farthest piece is gone, MaxSection() is null and the current piece takes its place,
  // even with a lower number.
  if (current && (!farthest || farthest->GetN() < current->GetN())) {
    _maxSectionObject = _currentSectionObject;
    _maxSection = _currentSection;
  }
}

void CarTracker::physicsStep() {
  UpdateIsMovingForward(transform().position());
  FindSectionUnderCar();
  AfterSectionFound();
}

} // namespace velora
