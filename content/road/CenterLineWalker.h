#pragma once
// A scripted stand-in for the car: walks the centre line of the laid road, piece by
// piece in section order, at a fixed speed. When the road ends it waits there.
#include "road/RoadGenerator.h"

#include "engine/core/GameObject.h"

namespace content {

struct CenterLineWalkerSettings {
  engine::Handle<velora::RoadGenerator> generator;
  float speed = 35.0f;  ///< m/s
  float height = 0.3f;  ///< m above the centre line
};

class CenterLineWalker : public engine::WithSettings<engine::Component, CenterLineWalkerSettings> {
public:
  /// s spent standing at the end of the road, waiting for the next piece.
  double waitedSeconds = 0.0;

  void update() override;

  /// The piece the walker is on, null before the first piece exists.
  velora::VeloraRoadSection* Piece() const { return _piece.get(); }

private:
  velora::VeloraRoadSection* NextPiece(int n) const;

  engine::Handle<velora::VeloraRoadSection> _piece;
  float _along = 0.0f; ///< m along the current piece's node path
  std::vector<engine::Vec3> _nodes; // reused
};

} // namespace content
