/*
 * Shows a title over a self-driving car and then leads on to the next scene. buildIntro() builds
 * the forest cruise as the backdrop, lays a canvas over it and gives an IntroDirector handles to
 * the title and hint groups. The director runs one clock that drives both fades and the timeout,
 * and it requests the scene change a single time, whether by timeout or by input.
 */
#include "content/scenes/IntroCutscene.h"

#include "app/MySceneManager.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenes/DriveScene.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"

#include "engine/core/InputState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace content {

using namespace engine;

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
  // The clock uses unscaled time, so slowing or pausing game time does not hold up the intro. The
  // title fades in from 0.6 s to 1.8 s. The hint starts at 1.5 s and stops at 0.8 opacity, reached
  // at 1.5 + 0.8 * 0.8 = 2.14 s.
  void update() override {
    _t += time().unscaledDeltaTime();
    if (ui::CanvasGroup* g = title.get()) g->alpha = std::clamp((_t - 0.6f) / 1.2f, 0.0f, 1.0f);
    if (ui::CanvasGroup* g = hint.get()) g->alpha = std::clamp((_t - 1.5f) / 0.8f, 0.0f, 0.8f);
    // The scene may live on for some frames after the change is requested. The fades go on, but a
    // second tap must not request it again.
    if (_leaving) return;
    const InputState& in = world().input();
    bool skip = in.getMouseButtonDown(MouseButton::left) || in.getKeyDown(Key::space) || in.getKeyDown(Key::enter) ||
                in.getKeyDown(Key::escape) || in.getGamepadButtonDown(GamepadButton::south) ||
                in.getGamepadButtonDown(GamepadButton::east) || in.getGamepadButtonDown(GamepadButton::start);
    // Virtual touches are left out; only a real finger landing counts here, and the left mouse
    // button is tested above.
    for (const Touch& touch : in.touches) skip |= touch.phase == TouchPhase::began && !touch.isVirtual;
    if (!skip && _t < duration) return;
    _leaving = true;
    // The scene manager is preferred, and the world loads the scene directly when there is none.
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
  const ui::Theme& theme = veloraTheme();
  ui::ScreenOptions options;
  options.sortingOrder = 10;
  options.navigable = false; // nothing to walk: any key skips
  ui::Build screen = ui::Build::screen(world, theme, "IntroCanvas", options);
  // The director sits on the screen's own object, outside the two groups it fades.
  auto& director = screen.wholeScreen().object().addComponent<IntroDirector>();

  ui::Build title = screen.box("Title");
  title.rect().setAnchors(Vec2(0.5f, 0.78f), Vec2(0.5f, 0.78f));
  title.rect().setSizeDelta(Vec2(520.0f, 200.0f));
  auto& titleGroup = title.group();
  // Both groups start invisible, so neither can flash up before the director's first update.
  titleGroup.alpha = 0.0f;
  director.title = titleGroup;
  ui::Piece<ui::Text> name = title.text("Velora", ui::TextRole::hud);
  name.fill(0.0f, 0.0f, 0.0f, 70.0f);
  name->setFontSize(110.0f);
  name->setOutline(theme.overView.outline, 4.0f);
  name->setShadow(theme.overView.shadow, Vec2(4.0f, -6.0f));
  ui::Build line = title.panel("LineBack", ui::PanelRole::raised);
  line.rect().setAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  line.rect().setSizeDelta(Vec2(380.0f, 50.0f));
  line.rect().setAnchoredPosition(Vec2(0.0f, 30.0f));
  line.object().getComponent<ui::Image>()->setColor(Color(0.0f, 0.0f, 0.0f, 0.4f));
  line.text("drift the endless road", ui::TextRole::heading)->setFontSize(26.0f);

  ui::Build hint = screen.panel("SkipHint", ui::PanelRole::raised);
  hint.rect().setAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  hint.rect().setSizeDelta(Vec2(240.0f, 48.0f));
  hint.rect().setAnchoredPosition(Vec2(0.0f, 70.0f));
  hint.object().getComponent<ui::Image>()->setColor(Color(0.0f, 0.0f, 0.0f, 0.4f));
  auto& hintGroup = hint.group();
  hintGroup.alpha = 0.0f;
  // The hint is only a label, so it must not catch pointer input.
  hintGroup.blocksRaycasts = false;
  director.hint = hintGroup;
  hint.text("Tap to skip", ui::TextRole::heading)->setFontSize(22.0f);
}

} // namespace

void registerIntroCutscene(SceneRegistry& registry) {
  registry.add("IntroCutscene", buildIntro, "the intro: a car drifting on the forest road under the title, then the tutorial");
}

} // namespace content
