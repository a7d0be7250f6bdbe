#pragma once
// Box-shaped road pieces and a road generator scripted by the test, for the road
// generation tests: a piece's footprint is one box, its joints are plain poses.
#include "RoadGeneration/ARoadGenerator.h"
#include "RoadGeneration/MeshGeneratorUtility.h"

#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace roadtest {

using engine::Vec3;

struct BoxPiece {
  std::string name;
  Vec3 endPosition{0, 0, 10};
  float endYaw = 0;   ///< degrees
  float endPitch = 0; ///< degrees
  Vec3 boxMin{-2, -1, 0.5f};
  Vec3 boxMax{2, 1, 9.5f};
  bool infiniteHeight = false;
};

/// An inactive template: Start at the origin facing +z, End as given, Bounds a box.
template <class Section = velora::RoadSection>
Section& MakeBoxPiece(engine::World& world, const BoxPiece& recipe, engine::Transform* parent = nullptr) {
  engine::GameObject& root = world.createObject(recipe.name, parent);
  root.setActive(false);
  engine::GameObject& start = world.createObject("Start", &root.transform());
  engine::GameObject& end = world.createObject("End", &root.transform());
  end.transform().setLocalPosition(recipe.endPosition);
  end.transform().setLocalRotation(engine::math::euler(recipe.endPitch, recipe.endYaw, 0));
  engine::GameObject& bounds = world.createObject("Bounds", &root.transform());
  bounds.transform().setLocalPosition((recipe.boxMin + recipe.boxMax) * 0.5f);
  bounds.transform().setLocalScale(recipe.boxMax - recipe.boxMin);
  auto& filter = bounds.addComponent<engine::MeshFilter>();
  filter.mesh = velora::MeshGeneratorUtility::GenerateUnitCubeMesh();
  Section& section = root.addComponent<Section>();
  section._startPoint = start;
  section._endPoint = end;
  section._boundingMesh = filter;
  section._infiniteHeight = recipe.infiniteHeight;
  return section;
}

/// Places while fewer than `wantPieces` are laid, removes while more than `keepPieces`;
/// tries the prototypes in `order` (prototype indices), else in prototype order.
class ScriptedRoadGenerator : public velora::ARoadGenerator {
public:
  int wantPieces = 0;
  int keepPieces = 1000;
  std::vector<int> order;
  int placedCallbacks = 0;

  using ARoadGenerator::GetNextPieceStartPosition;
  using ARoadGenerator::PlaceNewPiece;
  using ARoadGenerator::RemoveLastPiece;
  using ARoadGenerator::ResetEngine;

protected:
  void OnNewPiecePlaced(velora::RoadSection&) override { ++placedCallbacks; }
  bool ShouldPlaceNewPiece() override { return static_cast<int>(currentPieces.size()) < wantPieces; }
  bool ShouldRemoveLastPiece() override { return static_cast<int>(currentPieces.size()) > keepPieces; }
  void GetPiecesInPreferenceOrder(const std::vector<velora::RoadSection*>& prototypes,
                                  std::vector<velora::RoadSection*>& out) override {
    out.clear();
    if (order.empty()) out = prototypes;
    for (int i : order) out.push_back(prototypes.at(static_cast<std::size_t>(i)));
  }
};

/// A world with a road container; the generator is configured before it wakes.
struct RoadWorld {
  testing_support::TestWorld world;
  engine::GameObject& container = world.createObject("Road");
  engine::GameObject& templates = world.createObject("Templates");

  template <class Generator, class Configure>
  Generator& MakeGenerator(const std::vector<velora::RoadSection*>& pieces, Configure configure) {
    engine::GameObject& o = world.createObject("RoadGenerator");
    o.setActive(false);
    Generator& g = o.addComponent<Generator>();
    for (auto* p : pieces) g._roadSectionChoices.emplace_back(p);
    g._roadSectionContainer = container;
    configure(g);
    o.setActive(true); // wakes: prototypes, preset pieces, first search
    return g;
  }

  velora::RoadSection& Laid(const velora::ARoadGenerator& g, std::size_t i) { return *g.currentPieces.at(i); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
  }
};

} // namespace roadtest
