#pragma once
// On a road piece: once the piece is laid (and numbered), puts the stage's props
// at its anchors as children of the piece, so they go when it goes. The piece's
// own DecorationRandom, seeded from the stage's seed and the piece's number,
// makes every choice here and in the props' decorations.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace velora {
class RandomUtil;
}

namespace content {

class SceneryKit;

struct PieceScenerySettings {
  engine::Handle<SceneryKit> kit;
};

class PieceScenery : public engine::WithSettings<engine::Component, PieceScenerySettings> {
public:
  void start() override;

private:
  void PlaceAt(engine::Transform& anchor, float side, const SceneryKit& k, velora::RandomUtil& random);
};

} // namespace content
