#include "content/road/RoadPieces.h"

#include "content/GameLayers.h"
#include "content/look/Look.h"
#include "content/road/RoadMeshBuilder.h"
#include "content/road/RoadPath.h"

#include "RoadGeneration/MeshGeneratorUtility.h"
#include "car/RoadProperties.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

#include <string>

namespace content {
namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using velora::SurfaceType;
using D = RoadDimensions;

const Vec4 kAsphalt{0.12f, 0.12f, 0.13f, 1.0f};
const Vec4 kLine{0.90f, 0.90f, 0.85f, 1.0f};
const Vec4 kGravel{0.35f, 0.28f, 0.18f, 1.0f};
const Vec4 kDirt{0.42f, 0.27f, 0.13f, 1.0f};
const Vec4 kConcrete{0.60f, 0.60f, 0.62f, 1.0f};
const Vec4 kWallTop{0.75f, 0.10f, 0.08f, 1.0f};

struct PieceRecipe {
  std::string name;
  RoadPath path;
  float dirtFrom = 0.0f, dirtTo = 0.0f; ///< m along the centre line; empty when equal
  int minNForSpawn = 0;
  float frequencyWeight = 1.0f;
  float top = 3.0f; ///< m, the bounding prism's top
};

/// The tarmac with white edge lines; a hard colour edge at each line.
std::vector<CrossSectionPoint> TarmacSection() {
  const float w = D::kRoadHalfWidth, line = 0.25f;
  return {{-w, 0, kLine}, {-w + line, 0, kLine}, {-w + line, 0, kAsphalt},
          {w - line, 0, kAsphalt}, {w - line, 0, kLine}, {w, 0, kLine}};
}

GameObject& Child(engine::World& world, GameObject& parent, const std::string& name, int layer = 0) {
  GameObject& o = world.createObject(name, &parent.transform());
  o.setLayer(layer);
  return o;
}

GameObject& Surface(engine::World& world, GameObject& root, const std::string& name, engine::MeshPtr mesh,
                    int layer, SurfaceType* surface) {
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

velora::VeloraRoadSection& BuildPiece(engine::World& world, engine::Transform* parent, const PieceRecipe& recipe) {
  GameObject& root = world.createObject(recipe.name, parent);
  root.setActive(false); // templates never take part in the scene themselves
  const RoadPath& path = recipe.path;
  const float length = path.Length();
  const bool hasDirt = recipe.dirtTo > recipe.dirtFrom;
  std::vector<float> breaks;
  if (hasDirt) breaks = {recipe.dirtFrom, recipe.dirtTo};
  const std::vector<PathSample> samples = path.Sample(2.0f, 3.0f, breaks);

  // Surfaces.
  RoadMeshBuilder tarmac("Road");
  if (hasDirt) {
    tarmac.Sweep(samples, TarmacSection(), {0, 1}, 0.0f, recipe.dirtFrom);
    tarmac.Sweep(samples, TarmacSection(), {0, 1}, recipe.dirtTo, length);
  } else {
    tarmac.Sweep(samples, TarmacSection(), {0, 1});
  }
  SurfaceType tarmacType = SurfaceType::tarmac, dirtType = SurfaceType::dirt;
  Surface(world, root, "Road", tarmac.Build(), kLayerRoad, &tarmacType);
  if (hasDirt) {
    RoadMeshBuilder dirt("Dirt");
    dirt.Sweep(samples, {{-D::kRoadHalfWidth, 0, kDirt}, {D::kRoadHalfWidth, 0, kDirt}}, {0, 1}, recipe.dirtFrom,
               recipe.dirtTo);
    Surface(world, root, "Dirt", dirt.Build(), kLayerRoad, &dirtType);
  }
  const float w = D::kRoadHalfWidth, inner = w + D::kVergeWidth, outer = D::kWallsOuterHalfWidth;
  RoadMeshBuilder verge("Verge");
  verge.Sweep(samples, {{-inner, 0, kGravel}, {-w, 0, kGravel}}, {0, 1});
  verge.Sweep(samples, {{w, 0, kGravel}, {inner, 0, kGravel}}, {0, 1});
  Surface(world, root, "Verge", verge.Build(), kLayerRoad, &dirtType);

  // Walls: inner face, top and outer face on each side, open at the joints so
  // neighbouring pieces' walls meet flush.
  const float h = D::kWallHeight, foot = -0.3f;
  RoadMeshBuilder walls("Walls");
  for (float side : {-1.0f, 1.0f}) {
    walls.Sweep(samples, {{side * inner, foot, kConcrete}, {side * inner, h, kConcrete}}, {-side, 0});
    walls.Sweep(samples, {{side * inner, h, kWallTop}, {side * outer, h, kWallTop}}, {0, 1});
    walls.Sweep(samples, {{side * outer, h, kConcrete}, {side * outer, foot, kConcrete}}, {side, 0});
  }
  Surface(world, root, "Walls", walls.Build(), kLayerWalls, nullptr);

  // Joints, footprint, centre-line path and the safe start.
  GameObject& start = Child(world, root, "Start");
  GameObject& end = Child(world, root, "End");
  const PathSample last = path.At(length);
  end.transform().setLocalPosition(last.position);
  end.transform().setLocalRotation(last.rotation());

  GameObject& bounds = Child(world, root, "Bounds");
  auto& boundsFilter = bounds.addComponent<engine::MeshFilter>();
  boundsFilter.mesh = BuildBoundingPrism(path, D::kBoundsJointGap, length - D::kBoundsJointGap, D::kBoundsHalfWidth,
                                         -1.0f, recipe.top);

  GameObject& nodes = Child(world, root, "Path");
  int index = 0;
  for (const PathSample& s : path.Sample(5.0f, 15.0f))
    Child(world, nodes, "Node " + std::to_string(index++)).transform().setLocalPosition(s.position);
  auto& tracker = root.addComponent<velora::DirectionTracker>();
  tracker.PointContainer = nodes;

  GameObject& safe = Child(world, root, "Safe Start");
  const PathSample safeAt = path.At(std::min(5.0f, length * 0.25f));
  safe.transform().setLocalPosition(safeAt.position);
  safe.transform().setLocalRotation(safeAt.rotation());

  auto& section = root.addComponent<velora::VeloraRoadSection>();
  section._startPoint = start;
  section._endPoint = end;
  section._boundingMesh = boundsFilter;
  section._directionTracker = tracker;
  section.safeStartPosition = safe;
  section.MinNForSpawn = recipe.minNForSpawn;
  section.FrequencyWeight = recipe.frequencyWeight;
  section.MarkColliders();
  return section;
}

std::vector<PieceRecipe> Recipes() {
  std::vector<PieceRecipe> recipes;
  recipes.push_back({"Straight Short", RoadPath().Straight(20.0f)});
  recipes.push_back({"Straight Long", RoadPath().Straight(40.0f)});
  recipes.push_back({"Gentle Curve", RoadPath().Arc(50.0f, 45.0f)});
  recipes.push_back({"Tight Curve", RoadPath().Arc(24.0f, 90.0f), 0, 0, 1, 0.5f});
  recipes.push_back({"S-Bend", RoadPath().Arc(40.0f, 30.0f).Arc(40.0f, -30.0f), 0, 0, 1, 1.0f});
  recipes.push_back({"Hairpin", RoadPath().Arc(14.0f, 180.0f), 0, 0, 8, 0.2f});
  PieceRecipe crest{"Crest", RoadPath().Straight(50.0f).Hump(5.0f, 45.0f, 3.0f), 0, 0, 4, 0.8f};
  crest.top = 6.0f;
  recipes.push_back(crest);
  recipes.push_back({"Dirt Stretch", RoadPath().Straight(40.0f), 8.0f, 32.0f, 2, 1.0f});
  return recipes;
}
} // namespace

std::vector<velora::VeloraRoadSection*> BuildRoadPieceTemplates(engine::World& world, engine::Transform* parent) {
  std::vector<velora::VeloraRoadSection*> templates;
  for (const PieceRecipe& recipe : Recipes()) templates.push_back(&BuildPiece(world, parent, recipe));
  return templates;
}

engine::GameObject& BuildRearBarrier(engine::World& world, engine::Transform* parent) {
  GameObject& root = world.createObject("Rear Barrier", parent);
  root.setLayer(kLayerWalls);
  GameObject& wall = Child(world, root, "Wall", kLayerWalls);
  const float width = 2.0f * D::kWallsOuterHalfWidth, height = 2.5f, thickness = 0.5f;
  wall.transform().setLocalPosition({0.0f, height * 0.5f - 0.3f, -thickness * 0.5f});
  wall.transform().setLocalScale({width, height, thickness});
  engine::MeshPtr mesh = velora::MeshGeneratorUtility::GenerateUnitCubeMesh();
  mesh->name = "Rear Barrier";
  mesh->colors.assign(mesh->vertices.size(), Vec4(0.85f, 0.12f, 0.10f, 1.0f));
  for (std::size_t i = 4; i < mesh->colors.size(); ++i) mesh->colors[i] = Vec4(0.95f, 0.95f, 0.95f, 1.0f);
  wall.addComponent<engine::MeshFilter>().mesh = mesh;
  addLitRenderer(wall);
  wall.addComponent<engine::BoxCollider>(); // the unit box, scaled with the wall
  return root;
}

} // namespace content
