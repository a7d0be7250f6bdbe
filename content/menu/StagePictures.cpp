#include "content/menu/StagePictures.h"

#include "content/common/GameLayers.h"
#include "content/look/Ground.h"
#include "content/look/StageLook.h"
#include "content/road/EndlessRoad.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenery/StageScenery.h"
#include "content/stages/Stages.h"
#include "game/StageConfig.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Rendering.h"

#include <map>
#include <memory>
#include <string>

namespace content {
namespace {

using namespace engine;

/// Hands the pictures' views to the window's back end and nothing else: the
/// picture world's own frames draw nothing and never touch the screen.
class BorrowedBackend final : public RenderBackend {
public:
  explicit BorrowedBackend(RenderBackend& real) : real_(real) {}
  const char* name() const override { return "borrowed"; }
  bool drawsPixels() const override { return real_.drawsPixels(); }
  bool takesViews() const override { return false; }
  void beginFrame(int, int) override {}
  void renderView(const ViewPacket& view) override { real_.renderView(view); }
  void drawOverlay(const ScreenDrawList&, int, int) override {}
  void endFrame() override {}
  bool captureScreen(Image&) override { return false; }
  bool readRenderTexture(const RenderTexture& texture, Image& out) override { return real_.readRenderTexture(texture, out); }
  int maxAntiAliasing() const override { return real_.maxAntiAliasing(); }

private:
  RenderBackend& real_;
};

/// The pictures made so far, for the back end that drew them.
struct Pictures {
  const RenderBackend* backend = nullptr;
  std::map<std::string, TexturePtr> byStage;
};
Pictures& pictures() {
  static Pictures p;
  return p;
}

/// Frames the road takes to lay its pieces ahead of the start and dress them.
constexpr int kSettleFrames = 14;
/// m along the road of the eye, and how high above it.
constexpr float kEyeAlong = 3.0f, kEyeHeight = 2.6f;

void buildPictureScene(World& world, const std::string& apiName, const RenderTexturePtr& target) {
  const StageRoadStyle& style = stageRoadStyle(apiName);
  nameGameLayers(world.module<PhysicsWorld>().layers());
  applyStageLook(world, style.look);
  velora::RoadGenerator& road = buildEndlessRoad(world, style);
  road.piecesToPlaceFirst = {{false, 0}}; // every stage starts on a straight
  road.useCustomSeed = true;
  road.seed = 1;
  addStageScenery(world, road, style);
  // Where a run would start: the road is laid ahead of it.
  GameObject& start = world.createObject("Car");
  start.setTag("Car");
  start.transform().setPosition(Vec3(0.0f, 0.0f, 8.0f));
  start.addComponent<velora::CarTracker>();
  addGround(world, start, style.look);

  GameObject& eye = world.createObject("PictureCamera");
  Camera& camera = eye.addComponent<Camera>();
  camera.clearFlags = ClearFlags::sky;
  camera.fieldOfView = 58.0f;
  camera.farClipPlane = style.look.fogEnd + 40.0f;
  camera.targetTexture = target;
  const Vec3 from(0.0f, kEyeHeight, kEyeAlong), to(0.0f, 1.2f, kEyeAlong + 30.0f);
  eye.transform().setPositionAndRotation(from, math::lookRotation(to - from));
}

/// A world of its own for the pictures, sharing nothing with the game's but the
/// window's back end: each stage in turn is built in it as a scene, its road laid
/// and dressed, and filmed once.
class PictureStudio {
public:
  explicit PictureStudio(RenderBackend& real) {
    addEngineServices(world_); // memory only: the pictures keep nothing on disk
    Rendering& rendering = world_.module<Rendering>();
    rendering.setBackend(std::make_unique<BorrowedBackend>(real));
    // Shown at half their size: no shadows and no smoothing needed.
    auto levels = rendering.qualityLevels();
    for (QualityLevel& level : levels) {
      level.shadows = false;
      level.antiAliasing = 1;
    }
    rendering.setQualityLevels(std::move(levels));
  }

  TexturePtr film(const std::string& apiName) {
    auto target = std::make_shared<RenderTexture>(kStagePictureWidth, kStagePictureHeight, 16);
    const std::string scene = "picture " + apiName;
    world_.sceneRegistry().add(scene, [apiName, target](World& w) { buildPictureScene(w, apiName, target); });
    if (!world_.loadScene(scene)) return nullptr;
    for (int i = 0; i < kSettleFrames; ++i) world_.frame(1.0f / 60.0f);
    Camera* camera = world_.findObjectOfType<Camera>();
    if (!camera || camera->targetTexture != target) return nullptr;
    camera->render();
    return target;
  }

private:
  World world_;
};

} // namespace

void forgetStagePictures() { pictures() = {}; }

void renderStagePictures(World& world) {
  RenderBackend& backend = world.module<Rendering>().backend();
  if (!backend.drawsPixels()) return;
  Pictures& made = pictures();
  if (made.backend != &backend) made = {&backend, {}}; // another window's pictures are not this one's
  std::unique_ptr<PictureStudio> studio; // made when a picture is missing
  for (velora::StageConfig* stage : registerStages(world)) {
    if (!stage->autoCreateButton) continue;
    TexturePtr& picture = made.byStage[stage->apiName];
    if (!picture) {
      if (!studio) studio = std::make_unique<PictureStudio>(backend);
      picture = studio->film(stage->apiName);
    }
    if (!picture) engine::log::warning("Menu: no picture of the stage " + stage->apiName);
    stage->image = picture;
  }
}

} // namespace content
