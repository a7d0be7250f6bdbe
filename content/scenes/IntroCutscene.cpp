#include "content/scenes/IntroCutscene.h"

#include "app/MySceneManager.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenes/DriveScene.h"
#include "content/ui/ScreenLook.h"
#include "content/ui/Sprites.h"

#include "engine/core/InputState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/OrientationScaler.h"

#include <algorithm>

namespace content {

using namespace engine;
using namespace engine::ui::build;

namespace {

/// Fades the title in, then moves on to the tutorial after `duration` real
/// seconds or at the first tap, click or key.
struct IntroDirectorSettings {
  Handle<ui::CanvasGroup> title;
  Handle<ui::CanvasGroup> hint;
  /// s.
  float duration = 7.0f;
  std::string nextScene = "Tutorial";
};

class IntroDirector : public WithSettings<Component, IntroDirectorSettings> {
public:
  void update() override {
    _t += time().unscaledDeltaTime();
    if (ui::CanvasGroup* g = title.get()) g->alpha = std::clamp((_t - 0.6f) / 1.2f, 0.0f, 1.0f);
    if (ui::CanvasGroup* g = hint.get()) g->alpha = std::clamp((_t - 1.5f) / 0.8f, 0.0f, 0.8f);
    if (_leaving) return;
    const InputState& in = world().input();
    bool skip = in.getMouseButtonDown(MouseButton::left) || in.getKeyDown(Key::space) || in.getKeyDown(Key::enter) ||
                in.getKeyDown(Key::escape);
    for (const Touch& touch : in.touches) skip |= touch.phase == TouchPhase::began && !touch.isVirtual;
    if (!skip && _t < duration) return;
    _leaving = true;
    if (velora::MySceneManager* scenes = velora::MySceneManager::Instance(world())) scenes->ChangeScene(nextScene, true);
    else world().loadScene(nextScene);
  }

private:
  float _t = 0.0f;
  bool _leaving = false;
};

void buildIntro(World& world) {
  buildCruiseScene(world, stageRoadStyle("forest"));
  addInterfaceSprites(world.module<ui::Interface>());
  GameObject& canvas = ui::createCanvas(world, "IntroCanvas", 10, Vec2(540.0f, 960.0f), 0.0f);
  canvas.addComponent<ui::OrientationScaler>();
  auto& director = canvas.addComponent<IntroDirector>();
  Transform& c = canvas.transform();

  GameObject& titleObject = element(c, "Title", Place::at(Vec2(0.5f, 0.78f), Vec2(0.0f), Vec2(520.0f, 200.0f)));
  auto& titleGroup = titleObject.addComponent<ui::CanvasGroup>();
  titleGroup.alpha = 0.0f;
  director.title = titleGroup;
  Transform& t = titleObject.transform();
  label(t, "Shadow", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(4.0f, 26.0f), Vec2(0.0f, -60.0f)}, "Velora", 104.0f,
        Color(0.0f, 0.0f, 0.0f, 0.35f), ui::TextAnchor::middleCenter, true);
  label(t, "Name", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f, 30.0f), Vec2(0.0f, -60.0f)}, "Velora", 104.0f, look::kInk,
        ui::TextAnchor::middleCenter, true);
  GameObject& line = panel(t, "LineBack", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 30.0f), Vec2(360.0f, 48.0f)),
                           Color(0.0f, 0.0f, 0.0f, 0.32f), kPanelSprite);
  label(line.transform(), "Line", Place::fill(4.0f), "drift the endless road", 28.0f, look::kInk,
        ui::TextAnchor::middleCenter, true);

  GameObject& hintObject = panel(c, "SkipHint", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 70.0f), Vec2(220.0f, 48.0f)),
                                 Color(0.0f, 0.0f, 0.0f, 0.35f), kPanelSprite);
  auto& hintGroup = hintObject.addComponent<ui::CanvasGroup>();
  hintGroup.alpha = 0.0f;
  hintGroup.blocksRaycasts = false;
  director.hint = hintGroup;
  label(hintObject.transform(), "Label", Place::fill(4.0f), "Tap to skip", 22.0f, look::kInk, ui::TextAnchor::middleCenter,
        true);
}

} // namespace

void registerIntroCutscene(SceneRegistry& registry) {
  registry.add("IntroCutscene", buildIntro, "the intro: a car drifting on the forest road under the title, then the tutorial");
}

} // namespace content
