/*
 * Gathers the registration of the menu, settings, demo, driving and tutorial scenes behind one
 * call. registerScenes() passes the same registry by reference to one register function after
 * another, so the details of a scene stay with its own module and no state is kept here.
 */
#include "content/Content.h"

#include "content/menu/MenuSamples.h"
#include "content/menu/MenuScene.h"
#include "content/menu/SettingsScene.h"
#include "content/scenes/AudioDemoScene.h"
#include "content/scenes/CarDriftScene.h"
#include "content/scenes/CarLineupScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/DriveScene.h"
#include "content/scenes/RenderDemoScene.h"
#include "content/scenes/RoadTestScene.h"
#include "content/scenes/StageScene.h"
#include "content/scenes/TutorialScene.h"
#include "content/scenes/IntroCutscene.h"
#include "content/scenes/ScreensDemoScene.h"
#include "content/scenes/TestTrack.h"
#include "content/scenes/UiDemoScene.h"

namespace content {

// A new scene module needs both its include above and a call here; with the include alone, this
// function registers nothing for it.
void registerScenes(engine::SceneRegistry& registry) {
  registerMenuScene(registry);
  registerSettingsScene(registry);
  registerMenuSamples(registry);
  registerDemoScene(registry);
  registerDriveScene(registry);
  registerTestTrackScene(registry);
  registerRoadTestScene(registry);
  registerStageScenes(registry);
  registerTutorialScene(registry);
  registerIntroCutscene(registry);
  registerScreensDemoScenes(registry);
  registerRenderDemoScene(registry);
  registerAudioDemoScene(registry);
  registerUiDemoScene(registry);
  registerCarDriftScene(registry);
  registerCarLineupScene(registry);
}

} // namespace content
