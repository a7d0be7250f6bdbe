#pragma once
// A debugging panel's text: version, scene, road seed, the car's current and highest
// section. The text is built every physics step; a panel shows it once the interface
// layer exists.
#include "road/CarTracker.h"

#include "engine/core/GameObject.h"

#include <string>

namespace velora {

class RoadGenerator;

class DebugPopupPopulate : public engine::Component {
public:
  /// "{version}\n{scene}\n{seed}\n{section}\n{highest section}".
  const std::string& GetText() const { return _text; }

  void start() override;
  void physicsStep() override;

private:
  engine::Handle<RoadGenerator> _roadGenerator;
  engine::Handle<CarTracker> _carTracker;
  int _seed = 0;
  std::string _text; // rebuilt in place: no allocation once it has grown
};

} // namespace velora
