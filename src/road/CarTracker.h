#pragma once
// On the car: finds the road piece under the car by a downward ray every physics step
// and keeps track of progress, forward motion and whether the road is new to the car.
#include "road/TrackableRoadSection.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace velora {

struct CarTrackerSettings {
  /// m above the car's origin where the downward ray starts.
  float _relativeRaycastStartHeight = 1.0f;
  /// m.
  float _maxRayDistance = 10.0f;
};

class CarTracker : public engine::WithSettings<engine::Component, CarTrackerSettings> {
public:
  /// Raised every physics step while the car is two or more sections behind its highest.
  engine::Event<> _onTravelBackwards;

  /// The piece found under the car most recently; null until the first (or once it is gone).
  TrackableRoadSection* CurrentSection() const { return _currentSectionObject ? _currentSection : nullptr; }
  /// The highest-numbered piece the car has been over.
  TrackableRoadSection* MaxSection() const { return _maxSectionObject ? _maxSection : nullptr; }
  /// The collider the ray hit on CurrentSection.
  engine::Collider* CurrentCollider() const;

  /// N of CurrentSection, -1 without one.
  int GetCurrentSectionN() const;
  int GetMaxRoadSectionN() const { return static_cast<int>(_maxSectionN); }
  bool IsMovingForward() const { return _isMovingForward; }
  bool IsMovingForwardUntouchedRoad() const { return _isMovingForwardAndOnNewRoad; }

  void physicsStep() override;

  /// The flags' update from the current section and the car's position (first part of a step).
  void UpdateIsMovingForward(const engine::Vec3& carPosition);
  /// Makes `section` (a component implementing TrackableRoadSection) the current one,
  /// as the ray does; then the backwards check and the farthest piece follow.
  void SetCurrentSection(engine::Component* section, engine::Collider* collider);
  /// The TrackableRoadSection on the object or its nearest ancestor carrying one.
  static engine::Component* GetParentSection(engine::GameObject& object);

private:
  void FindSectionUnderCar();
  void AfterSectionFound();

  engine::Handle<engine::Component> _currentSectionObject;
  TrackableRoadSection* _currentSection = nullptr;
  engine::Handle<engine::Component> _maxSectionObject;
  TrackableRoadSection* _maxSection = nullptr;
  engine::Handle<engine::Collider> _currentCollider;

  int _lastSection = 0;
  float _maxSectionN = 0.0f;
  float _maxT = 0.0f;
  float _currentSectionN = 0.0f;
  float _currentT = 0.0f;
  bool _isMovingForwardAndOnNewRoad = true;
  bool _isMovingForward = true;
};

} // namespace velora
