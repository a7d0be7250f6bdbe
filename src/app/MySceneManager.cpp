#include "app/MySceneManager.h"

#include "app/ActiveScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace velora {

void MySceneManager::AwakeSystem() {
  onSceneChangeOneShot.clear();
  onSceneChange.clear();
  animateDirection = 0;
  t = 0.0f;
  _panelPosition = -1.0f;
  previousScene = ActiveSceneName();
  BuildTransitionCanvas();
  // A retried start-up subscribes afresh; the token drops the earlier listener.
  _sceneLoadedListener = world().sceneLoaded.connect([this](engine::Scene&, engine::LoadMode) { OnSceneLoaded(); });
}

void MySceneManager::BuildTransitionCanvas() {
  if (engine::GameObject* old = _transitionCanvas.get()) world().destroy(*old); // a retried start-up
  // Under the manager's own object, so it persists with the Systems object; the
  // scaler's reference width is the panel's travel, so 800 units cross the screen.
  engine::GameObject& canvas = engine::ui::createCanvas(world(), "SceneTransitionCanvas", orderInLayer,
                                                        engine::Vec2(kPanelTravel, 600.0f), 0.0f);
  canvas.transform().setParent(&transform(), false);
  canvas.getComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::screenSpaceCamera;
  engine::GameObject& panel = engine::ui::createElement(world(), "SceneTransistionPanel", canvas.transform());
  engine::ui::RectTransform& rect = engine::ui::rectOf(panel);
  // Anchors at opposite corners with a zero size delta stretch the panel over the whole canvas, so
  // a shift of one canvas width takes it fully off screen.
  rect.setAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f));
  rect.setAnchoredPosition(engine::Vec2(0.0f));
  rect.setSizeDelta(engine::Vec2(0.0f));
  auto& image = panel.addComponent<engine::ui::Image>();
  image.setColor(engine::Color(color.x, color.y, color.z, color.w));
  _transitionCanvas = canvas;
  panelImage = image;
  panelRect = rect;
  // AwakeSystem has set the position to -1, so the new panel starts off screen with its image
  // disabled.
  ShowPanel();
}

void MySceneManager::ShowPanel() {
  engine::ui::RectTransform* rect = panelRect.get();
  if (!rect) return;
  rect->setAnchoredPosition(PanelAnchoredPosition());
  // Off screen it neither draws nor takes touches.
  if (engine::ui::Image* image = panelImage.get()) image->setEnabled(std::fabs(_panelPosition) < 1.0f);
}

engine::Scene* MySceneManager::GetActiveScene() const { return ActiveScene(world()); }

std::string MySceneManager::ActiveSceneName() const { return ::velora::ActiveSceneName(world()); }

void MySceneManager::ChangeScene(std::string_view name, bool replaceAll) {
  if (replaceAll) world().time().setTimeScale(1.0f); // leaving a paused stage
  t = 0.0f;
  nextScene = std::string(name);
  unloading = false;
  animateDirection = -1;
  replace = replaceAll;
  onSceneChangeStart.invoke();
}

void MySceneManager::UnloadScene() {
  t = 0.0f;
  animateDirection = -1;
  std::vector<engine::Scene*> scenes = world().loadedScenes();
  if (scenes.size() >= 2) {
    nextScene = scenes[scenes.size() - 2]->name();
    unloading = true;
  } else {
    nextScene = defaultScene;
  }
  onSceneChangeStart.invoke();
}

void MySceneManager::LoadScene() {
  if (!unloading && replace) {
    // Whatever slowed or muffled the scene being left (a pause, a game over) ends
    // with it, however the player left; a pause controller may have pulled the
    // time scale down again while the panel slid.
    world().time().setTimeScale(1.0f);
    onSceneReplacing.invoke();
  }
  if (!unloading) {
    if (!world().loadScene(nextScene, replace ? engine::LoadMode::single : engine::LoadMode::additive)) {
      // No scene-loaded notification will come: uncover, so the player is never locked out.
      engine::log::error("MySceneManager: there is no scene \"" + nextScene + "\"; staying in \"" +
                         ActiveSceneName() + "\"");
      StartUncovering();
    }
    return;
  }
  std::vector<engine::Scene*> scenes = world().loadedScenes();
  if (scenes.size() <= 1) {
    if (!world().loadScene(defaultScene, engine::LoadMode::single))
      engine::log::error("MySceneManager: there is no default scene \"" + defaultScene + "\"");
  } else {
    world().unloadSceneAsync(scenes.back()->name());
  }
  StartUncovering();
  InvokeListeners();
}

void MySceneManager::StartUncovering() {
  _panelPosition = 0.0f;
  animateDirection = 1;
  t = 0.0f;
  ShowPanel();
}

void MySceneManager::OnSceneLoaded() {
  // Again once the old scene is gone: its pause controller may have run after the load was asked for.
  if (replace && !unloading) world().time().setTimeScale(1.0f);
  StartUncovering();
  InvokeListeners();
}

void MySceneManager::update() {
  if (animateDirection == 0) return;
  const engine::Time& clock = time();
  // A long frame, such as one spent loading, counts as zero so that the slide is not skipped in
  // one step. Unscaled time keeps it moving while the game is paused.
  const float d = clock.realDeltaTime() > kLongFrame ? 0.0f : clock.unscaledDeltaTime();
  // At 0.1 s per slide a frame of 1/60 s adds 1/6. A transition time of zero or less finishes the
  // slide in this frame and avoids the division.
  t = transitionTime > 0.0f ? std::min(1.0f, t + d / transitionTime) : 1.0f;
  if (t > 1.0f - 1e-5f) t = 1.0f; // six frames of 1/60 s make 0.1 s, whatever the rounding
  // Covering runs from -1 to 0 and uncovering from 0 to 1: t = 0.25 gives -0.75 or 0.25.
  _panelPosition = animateDirection < 0 ? t - 1.0f : t;
  ShowPanel();
  if (t < 1.0f) return;
  // The state goes idle before LoadScene is called, because that call may start the uncovering
  // slide; clearing it afterwards would leave the panel over the screen.
  const int direction = animateDirection;
  animateDirection = 0;
  t = 0.0f;
  if (direction < 0) LoadScene();
  else if (unloading) InvokeListeners();
}

engine::Vec2 MySceneManager::PanelAnchoredPosition(float p) {
  // Cosine is even, so s is the same for p and -p and the sign is put back below. p = 0.5 gives s
  // = 0.5 and x = 400; p = -1 gives s = 1 and x = -800.
  const float s = 0.5f - 0.5f * std::cos(engine::math::kPi * p);
  return {(p < 0.0f ? -s : s) * kPanelTravel, 0.0f};
}

void MySceneManager::InvokeListeners() {
  onSceneChangeSave.invoke();
  const std::string current = ActiveSceneName();
  onSceneChangeOneShot.invoke();
  onSceneChange.invoke();
  onSceneChangeOldNew.invoke(previousScene, current);
  onSceneChangeOneShot.clear();
  previousScene = current;
}

} // namespace velora
