#pragma once
// What makes one stage's road its own: the pieces it is laid from (with their spawn
// rules), its width, walls and surfaces, its colours and the look of the world
// around it. Looked up by the stage's apiName.
#include "content/look/StageLook.h"
#include "content/road/RoadPath.h"

#include "car/SurfaceType.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// A stretch of a piece whose surface (tarmac, dirt or unspecified) differs from the
/// stage's road surface.
struct SurfaceStretch {
  float from = 0.0f, to = 0.0f; ///< m along the centre line
  velora::SurfaceType surface = velora::SurfaceType::dirt;
};

/// One road piece template, as the stage builds it.
struct PieceRecipe {
  std::string name;
  RoadPath path;
  std::vector<SurfaceStretch> stretches;
  /// Chosen only once this many pieces have been laid.
  int minNForSpawn = 0;
  /// Base weight in the random order.
  float frequencyWeight = 1.0f;
};

/// The road's cross-section, in m.
struct RoadCrossSection {
  float roadHalfWidth = 5.0f;
  float vergeWidth = 1.0f;
  float wallThickness = 0.5f;
  float wallHeight = 1.2f;
  float lineWidth = 0.25f;
  /// Lane lines besides the edge lines, m to the right of the centre line.
  std::vector<float> laneLines;

  float wallsInnerHalfWidth() const { return roadHalfWidth + vergeWidth; }
  float wallsOuterHalfWidth() const { return wallsInnerHalfWidth() + wallThickness; }
  /// The footprint's half width, a little beyond the walls.
  float boundsHalfWidth() const { return wallsOuterHalfWidth() + 0.5f; }
  /// The footprint stops this far short of each joint, so neighbours never touch.
  static constexpr float kBoundsJointGap = 0.5f;
  /// m between the walls' outer faces and the prop anchors.
  static constexpr float kPropAnchorClearance = 2.0f;
  /// m from the centre line to the prop anchors on either side.
  float propAnchorHalfWidth() const { return wallsOuterHalfWidth() + kPropAnchorClearance; }
};

struct RoadColors {
  engine::Color tarmac, dirt, line, verge, wall, wallTop, barrier, barrierStripe;
};

struct StageRoadStyle {
  std::string apiName;
  std::vector<PieceRecipe> pieces;
  velora::SurfaceType roadSurface = velora::SurfaceType::tarmac;
  velora::SurfaceType vergeSurface = velora::SurfaceType::dirt;
  RoadCrossSection crossSection;
  RoadColors colors;
  StageLook look;
  /// One rear barrier for each entry: sections behind the car's (>= 0).
  std::vector<int> rearBarrierSectionsBehindCar{3};
  /// The pieces a run starts on, in order (indices into pieces): the car sets off on
  /// the first; the road is searched from the end of the last.
  std::vector<int> opening{0};
  /// m between the anchors along each verge where scenery props may stand.
  float propAnchorSpacing = 12.0f;
  /// m of straight road the search keeps room for beyond the pieces it looks
  /// ahead: a few pieces of look-ahead alone let the road wind into pockets of
  /// itself, where it waits ("No Choice Found!") until the car catches up. Wide
  /// roads with long curves need the most.
  float openRoadAhead = 320.0f;

  /// The colour a stretch of this surface is drawn in.
  engine::Color SurfaceColor(velora::SurfaceType surface) const;
};

/// Every stage's road, the tutorial's included.
std::span<const StageRoadStyle> stageRoadStyles();
/// The road of the stage with this apiName (letter case ignored), or null.
const StageRoadStyle* findStageRoadStyle(std::string_view apiName);
/// The same, falling back to the default road with an error for an unknown stage.
const StageRoadStyle& stageRoadStyle(std::string_view apiName);
/// The "forest" road: the drive and road test scenes' road.
const StageRoadStyle& defaultStageRoadStyle();

} // namespace content
