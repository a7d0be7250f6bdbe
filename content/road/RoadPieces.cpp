/*
 * Builds the inactive template objects for road pieces, one per recipe, and the rear barrier wall.
 * A recipe's path is sampled once for the meshes, with breaks at the ends of its surface
 * stretches, and the same samples shape road, verges and walls so that their edges line up. Poses
 * for the joints, the safe start and the scenery are asked from the path directly. The section
 * component is filled in last, when the objects it refers to exist.
 */
#include "content/road/RoadPieces.h"

#include "content/common/GameLayers.h"
#include "content/look/Look.h"
#include "content/road/RoadMeshBuilder.h"
#include "content/road/RoadPath.h"
#include "content/road/StageRoadStyle.h"

#include "RoadGeneration/MeshGeneratorUtility.h"
#include "car/RoadProperties.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace content {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using velora::SurfaceType;

/// The road surface across its width; painted lines only on tarmac. Equal
/// neighbouring points make a hard colour edge at each line.
std::vector<CrossSectionPoint> SurfaceSection(const StageRoadStyle& style, SurfaceType surface) {
  const RoadCrossSection& x = style.crossSection;
  const float w = x.roadHalfWidth;
  const Color base = style.SurfaceColor(surface);
  if (surface != SurfaceType::tarmac) return {{-w, 0, base}, {w, 0, base}};
  // Line strips (from, to) across the road, left to right.
  std::vector<std::pair<float, float>> lines{{-w, -w + x.lineWidth}};
  std::vector<float> lanes = x.laneLines;
  // The strips must run left to right, since the section is one chain of points across the road.
  std::sort(lanes.begin(), lanes.end());
  for (float lane : lanes) lines.emplace_back(lane - x.lineWidth * 0.5f, lane + x.lineWidth * 0.5f);
  lines.emplace_back(w - x.lineWidth, w);
  std::vector<CrossSectionPoint> section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto [a, b] = lines[i];
    if (i > 0) section.push_back({a, 0, base});
    section.push_back({a, 0, style.colors.line});
    section.push_back({b, 0, style.colors.line});
    if (i + 1 < lines.size()) section.push_back({b, 0, base});
  }
  return section;
}

std::string SurfaceName(SurfaceType surface) {
  std::string name = velora::ToString(surface);
  // The cast matters because toupper is undefined for negative char values.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

GameObject& Child(engine::World& world, GameObject& parent, const std::string& name, int layer = 0) {
  GameObject& o = world.createObject(name, &parent.transform());
  o.setLayer(layer);
  return o;
}

// Makes one drawn child with a collider from a mesh. The filter is added before the collider,
// which takes its mesh from it. With a surface given, the child also gets road properties, and
// MarkColliders runs once the type is set; null leaves them out, as for walls. The surface is
// copied, so the pointer need only last for the call.
GameObject& Surface(engine::World& world, GameObject& root, const std::string& name, engine::MeshPtr mesh,
                    int layer, const SurfaceType* surface) {
  GameObject& o = Child(world, root, name, layer);
  o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
  o.addComponent<engine::MeshCollider>(); // a static triangle mesh of the filter's mesh
  addLitRenderer(o, layer == kLayerWalls); // the road lies flat: only walls need to cast
  if (surface) {
    auto& road = o.addComponent<velora::RoadProperties>();
    road.surfaceType = *surface;
    road.MarkColliders();
  }
  return o;
}

/// The road surfaces: the stage's surface between the stretches, and one object per
/// other surface holding its stretches.
void BuildSurfaces(engine::World& world, GameObject& root, const StageRoadStyle& style, const PieceRecipe& recipe,
                   const std::vector<PathSample>& samples) {
  const float length = recipe.path.Length();
  // A copy, because the recipe is const and its stretches may come in any order, while the gaps
  // below are found from front to back.
  std::vector<SurfaceStretch> stretches = recipe.stretches;
  std::sort(stretches.begin(), stretches.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
  RoadMeshBuilder main("Road");
  float from = 0.0f;
  for (const SurfaceStretch& s : stretches) {
    if (s.from > from) main.Sweep(samples, SurfaceSection(style, style.roadSurface), {0, 1}, from, s.from);
    // `from` marks how far the road is accounted for, and max keeps it from moving back when one
    // stretch lies inside another. Stretches 10 to 30 and 15 to 20 on a 40 m piece leave 0 to 10
    // and 30 to 40 to the main mesh.
    from = std::max(from, s.to);
  }
  if (from < length) main.Sweep(samples, SurfaceSection(style, style.roadSurface), {0, 1}, from, length);
  Surface(world, root, "Road", main.Build(), kLayerRoad, &style.roadSurface);

  for (SurfaceType surface : {SurfaceType::tarmac, SurfaceType::dirt, SurfaceType::unspecified}) {
    if (surface == style.roadSurface) continue;
    RoadMeshBuilder other(SurfaceName(surface));
    // Remembers whether anything was swept, so that a surface without stretches gets no object.
    bool any = false;
    for (const SurfaceStretch& s : stretches)
      if (s.surface == surface && s.to > s.from) {
        other.Sweep(samples, SurfaceSection(style, surface), {0, 1}, s.from, s.to);
        any = true;
      }
    if (any) Surface(world, root, SurfaceName(surface), other.Build(), kLayerRoad, &surface);
  }
}

void BuildVergesAndWalls(engine::World& world, GameObject& root, const StageRoadStyle& style,
                         const std::vector<PathSample>& samples) {
  const RoadCrossSection& x = style.crossSection;
  const float w = x.roadHalfWidth, inner = x.wallsInnerHalfWidth(), outer = x.wallsOuterHalfWidth();
  RoadMeshBuilder verge("Verge");
  // Flat strips from the road's edges to the walls' inner faces, level with the road and on its
  // layer, but with the verge's own surface type.
  verge.Sweep(samples, {{-inner, 0, style.colors.verge}, {-w, 0, style.colors.verge}}, {0, 1});
  verge.Sweep(samples, {{w, 0, style.colors.verge}, {inner, 0, style.colors.verge}}, {0, 1});
  Surface(world, root, "Verge", verge.Build(), kLayerRoad, &style.vergeSurface);

  // Inner face, top and outer face on each side, open at the joints so neighbouring
  // pieces' walls meet flush.
  const float h = x.wallHeight, foot = -0.3f;
  const Color wall = style.colors.wall, top = style.colors.wallTop;
  RoadMeshBuilder walls("Walls");
  for (float side : {-1.0f, 1.0f}) {
    // A sweep takes a single outward direction, so the three faces are swept one by one. The inner
    // face looks towards the road, which is -side, and the foot lies 0.3 m below the road surface.
    walls.Sweep(samples, {{side * inner, foot, wall}, {side * inner, h, wall}}, {-side, 0});
    walls.Sweep(samples, {{side * inner, h, top}, {side * outer, h, top}}, {0, 1});
    walls.Sweep(samples, {{side * outer, h, wall}, {side * outer, foot, wall}}, {side, 0});
  }
  Surface(world, root, "Walls", walls.Build(), kLayerWalls, nullptr);
}

/// Empty poses outside the walls, facing along the road, where scenery may stand.
void BuildPropAnchors(engine::World& world, GameObject& root, const StageRoadStyle& style, const RoadPath& path) {
  GameObject& anchors = Child(world, root, "Prop Anchors");
  // At least 1 m: with a spacing of zero or less the loop below would not end.
  const float spacing = std::max(1.0f, style.propAnchorSpacing);
  const float lateral = style.crossSection.propAnchorHalfWidth();
  int index = 0;
  // Starting half a spacing in keeps the rhythm over a joint when the length is a multiple of the
  // spacing: 40 m at 10 m gives 5, 15, 25 and 35, and the next piece's first anchor is 10 m
  // further on.
  for (float d = spacing * 0.5f; d < path.Length(); d += spacing, ++index)
    for (float side : {-1.0f, 1.0f}) {
      const PathSample s = path.At(d);
      GameObject& a = Child(world, anchors, (side < 0 ? "Left " : "Right ") + std::to_string(index));
      a.transform().setLocalPosition(s.position + s.right() * (side * lateral));
      a.transform().setLocalRotation(s.rotation());
    }
}

} // namespace

velora::VeloraRoadSection& BuildRoadPiece(engine::World& world, engine::Transform* parent,
                                          const StageRoadStyle& style, const PieceRecipe& recipe) {
  GameObject& root = world.createObject(recipe.name, parent);
  root.setActive(false); // templates never take part in the scene themselves
  const RoadPath& path = recipe.path;
  const float length = path.Length();
  std::vector<float> breaks;
  // Puts samples exactly on the stretch ends, so one surface can stop and the next begin at the
  // same sample.
  for (const SurfaceStretch& s : recipe.stretches) breaks.insert(breaks.end(), {s.from, s.to});
  const std::vector<PathSample> samples = path.Sample(2.0f, 3.0f, breaks);

  BuildSurfaces(world, root, style, recipe, samples);
  BuildVergesAndWalls(world, root, style, samples);

  // Joints, footprint, centre-line path, the safe start and the prop anchors.
  GameObject& start = Child(world, root, "Start");
  // Start keeps its default pose, because a path begins at the piece's origin facing +z. End takes
  // the path's last pose, so it also carries the piece's total turn.
  GameObject& end = Child(world, root, "End");
  const PathSample last = path.At(length);
  end.transform().setLocalPosition(last.position);
  end.transform().setLocalRotation(last.rotation());

  float highest = 0.0f;
  for (const PathSample& s : samples) highest = std::max(highest, s.position.y);
  // Holds a mesh filter alone, with no renderer or collider added, since the prism is there for
  // its outline.
  GameObject& bounds = Child(world, root, "Bounds");
  auto& boundsFilter = bounds.addComponent<engine::MeshFilter>();
  // The prism stops short of both joints, so the prisms of two joined pieces do not touch there.
  // Its top rises with the highest sample: a 2 m hump lifts it by 2 m.
  const float gap = RoadCrossSection::kBoundsJointGap;
  boundsFilter.mesh = BuildBoundingPrism(path, gap, length - gap, style.crossSection.boundsHalfWidth(), -1.0f,
                                         highest + style.crossSection.wallHeight + 1.8f);

  GameObject& nodes = Child(world, root, "Path");
  int index = 0;
  // Coarser than the meshes' samples: up to 5 m, or 15 degrees on arcs, apart. The nodes are
  // created in driving order, and their numbers follow it.
  for (const PathSample& s : path.Sample(5.0f, 15.0f))
    Child(world, nodes, "Node " + std::to_string(index++)).transform().setLocalPosition(s.position);
  auto& tracker = root.addComponent<velora::DirectionTracker>();
  tracker.PointContainer = nodes;

  GameObject& safe = Child(world, root, "Safe Start");
  // 5 m in, or a quarter of the length on pieces shorter than 20 m: on a 12 m piece the start is
  // at 3 m.
  const PathSample safeAt = path.At(std::min(5.0f, length * 0.25f));
  safe.transform().setLocalPosition(safeAt.position);
  safe.transform().setLocalRotation(safeAt.rotation());

  BuildPropAnchors(world, root, style, path);

  auto& section = root.addComponent<velora::VeloraRoadSection>();
  section._startPoint = start;
  section._endPoint = end;
  section._boundingMesh = boundsFilter;
  section._directionTracker = tracker;
  section.safeStartPosition = safe;
  section.MinNForSpawn = recipe.minNForSpawn;
  section.FrequencyWeight = recipe.frequencyWeight;
  // Called last, when the piece's surfaces and their colliders exist.
  section.MarkColliders();
  return section;
}

std::vector<velora::VeloraRoadSection*> BuildRoadPieceTemplates(engine::World& world, engine::Transform* parent,
                                                                const StageRoadStyle& style) {
  std::vector<velora::VeloraRoadSection*> templates;
  // Keeps the order of style.pieces: buildEndlessRoad picks a template by its index in that list.
  for (const PieceRecipe& recipe : style.pieces) templates.push_back(&BuildRoadPiece(world, parent, style, recipe));
  return templates;
}

std::vector<velora::VeloraRoadSection*> BuildRoadPieceTemplates(engine::World& world, engine::Transform* parent) {
  return BuildRoadPieceTemplates(world, parent, defaultStageRoadStyle());
}

engine::GameObject& BuildRearBarrier(engine::World& world, engine::Transform* parent, const StageRoadStyle& style) {
  GameObject& root = world.createObject("Rear Barrier", parent);
  root.setLayer(kLayerWalls);
  GameObject& wall = Child(world, root, "Wall", kLayerWalls);
  const float width = 2.0f * style.crossSection.wallsOuterHalfWidth(), height = 2.5f, thickness = 0.5f;
  // The centre at 2.5 / 2 - 0.3 = 0.95 m makes a centred box reach from -0.3 to 2.2 m, with the
  // same foot depth as the side walls. Half the thickness back in z puts its front face at the
  // root's origin.
  wall.transform().setLocalPosition({0.0f, height * 0.5f - 0.3f, -thickness * 0.5f});
  wall.transform().setLocalScale({width, height, thickness});
  engine::MeshPtr mesh = velora::MeshGeneratorUtility::GenerateUnitCubeMesh();
  mesh->name = "Rear Barrier";
  mesh->colors.assign(mesh->vertices.size(), style.colors.barrier);
  // The first four vertices keep the barrier colour from the fill above; the rest are overwritten
  // with the stripe colour.
  for (std::size_t i = 4; i < mesh->colors.size(); ++i) mesh->colors[i] = style.colors.barrierStripe;
  wall.addComponent<engine::MeshFilter>().mesh = mesh;
  addLitRenderer(wall);
  wall.addComponent<engine::BoxCollider>(); // the unit box, scaled with the wall
  return root;
}

engine::GameObject& BuildRearBarrier(engine::World& world, engine::Transform* parent) {
  return BuildRearBarrier(world, parent, defaultStageRoadStyle());
}

} // namespace content
