/*
 * Builds a stage road with a scripted point in place of a driven car, and reports what the road
 * generator did as one JSON line. The builder makes the road first, because the walker, the
 * scenery and the reporter each take the generator. While the scene runs, the reporter copies the
 * generator's and the tracker's figures at each late update, so that its report still has them
 * when those objects are gone. The same builder serves the default road and one scene per stage
 * style.
 */
#include "content/scenes/RoadTestScene.h"

#include "content/common/LaunchOptions.h"
#include "content/road/CenterLineWalker.h"
#include "content/common/GameLayers.h"
#include "content/road/EndlessRoad.h"
#include "content/look/FollowCamera.h"
#include "content/look/Ground.h"
#include "content/look/StageLook.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenery/StageScenery.h"
#include "road/CarTracker.h"
#include "road/DebugPopupPopulate.h"
#include "road/RoadGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

namespace content {
namespace {
using namespace engine;

struct RoadTestReporterSettings {
  Handle<velora::RoadGenerator> generator;
  Handle<velora::CarTracker> car;
};

/// Prints the road's figures once, when the program quits or the scene goes.
class RoadTestReporter : public WithSettings<Component, RoadTestReporterSettings> {
public:
  // Quitting and the scene's end can both come for one reporter; _reported in Report keeps the
  // output to a single line.
  void awake() override { world().quitting.subscribe(*this, [this] { Report(); }); }
  // Kept every frame: when the scene goes, the generator may already be gone.
  void lateUpdate() override { Snapshot(); }
  void onDestroy() override { Report(); }

private:
  // Only figures that the same seed repeats: how the search's steps fell on frames
  // depends on the machine's speed, so it has no place here.
  struct Figures {
    long laid = 0, removed = 0, longestSearch = 0, exhausted = 0;
    int maxSection = -1;
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a of the laid pieces' types, in order
    // The highest piece number hashed so far; -1 lets piece 0 count as new.
    int hashedN = -1;
  };

  // Takes what can still be read: a handle that has gone empty leaves its last figures as they
  // were. The hash grows from call to call, so a piece must be seen in currentPieces by at least
  // one snapshot to enter it.
  void Snapshot() {
    if (generator) {
      const auto& stats = generator->ChoiceEngine().GetStatistics();
      _figures.laid = generator->PiecesLaid();
      _figures.removed = generator->PiecesRemoved();
      _figures.longestSearch = stats.longestSearch;
      _figures.exhausted = stats.exhaustedSearches;
      for (const auto& h : generator->currentPieces) {
        auto* piece = dynamic_cast<velora::VeloraRoadSection*>(h.get());
        // Pieces stay in the list for many frames, and each may enter the hash only once. With
        // _hashedN at 4 and pieces 3, 4, 5 and 6 standing, only 5 and 6 are added. This needs the
        // list in rising N: a lower number after a higher one would be skipped.
        if (!piece || piece->N <= _figures.hashedN) continue;
        _figures.hashedN = piece->N;
        // Each value is mixed in whole, not byte by byte, by an exclusive or and then a
        // multiplication, so swapping two pieces or flipping one changes the result.
        for (int v : {piece->PieceTypeId, piece->IsFlipped ? 1 : 0})
          _figures.hash = (_figures.hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
      }
    }
    if (car) _figures.maxSection = car->GetMaxRoadSectionN();
  }

  void Report() {
    if (_reported) return;
    _reported = true;
    // A last look, for the case that the generator and the car are still there; otherwise the last
    // frame's figures are printed.
    Snapshot();
    nlohmann::ordered_json line;
    line["pieces_laid"] = _figures.laid;
    line["pieces_removed"] = _figures.removed;
    line["longest_search_steps"] = _figures.longestSearch;
    line["road_waited"] = _figures.exhausted > 0; // "No Choice Found!" was logged
    line["max_section"] = _figures.maxSection;
    // Sixteen hex digits for 64 bits, and the closing zero.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(_figures.hash));
    line["road_hash"] = hash;
    const auto* launch = world().findModule<LaunchOptions>();
    *(launch ? launch->output : &std::cout) << line.dump() << "\n";
  }

  Figures _figures;
  bool _reported = false;
};

} // namespace

void buildRoadTestScene(World& world, const StageRoadStyle& style, bool scenery) {
  nameGameLayers(world.module<PhysicsWorld>().layers());
  applyStageLook(world, style.look);
  velora::RoadGenerator& generator = buildEndlessRoad(world, style);
  if (scenery) addStageScenery(world, generator, style);

  GameObject& carObject = world.createObject("Car");
  carObject.setTag("Car");
  auto& tracker = carObject.addComponent<velora::CarTracker>();
  carObject.addComponent<CenterLineWalker>().generator = generator;

  world.createObject("Debug Popup").addComponent<velora::DebugPopupPopulate>();
  auto& reporter = world.createObject("Road Test Report").addComponent<RoadTestReporter>();
  reporter.generator = generator;
  reporter.car = tracker;

  addGround(world, carObject, style.look);
  addFollowCamera(world, carObject);
}

void registerRoadTestScene(SceneRegistry& registry) {
  registry.add(
      "road-test", [](World& world) { buildRoadTestScene(world, defaultStageRoadStyle()); },
      "a scripted point walks the endless road; prints the road's work as JSON");
  for (const StageRoadStyle& style : stageRoadStyles()) {
    // The builder runs long after this loop, and it holds a pointer, not a copy: the styles must
    // outlive the registry's entries.
    const StageRoadStyle* s = &style;
    registry.add(
        "road-test-" + style.apiName, [s](World& world) { buildRoadTestScene(world, *s); },
        "road-test on the " + style.apiName + " road");
  }
}

} // namespace content
