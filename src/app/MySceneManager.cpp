#include "app/MySceneManager.h"

#include "audio/UISounds.h"
#include "inventory/PlayerInventory.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace velora {

MySceneManager::MySceneManager(const MySceneManager& o)
    : GameSystem<MySceneManager>(o),
      defaultScene(o.defaultScene),
      transitionTime(o.transitionTime),
      orderInLayer(o.orderInLayer),
      color(o.color) {}

void MySceneManager::AwakeSystem() {
  onSceneChangeOneShot.clear();
  onSceneChange.clear();
  animateDirection = 0;
  t = 0.0f;
  _panelPosition = -1.0f;
  previousScene = ActiveSceneName();
  // A retried start-up subscribes afresh; the token drops the earlier listener.
  _sceneLoadedListener = world().sceneLoaded.connect([this](engine::Scene&, engine::LoadMode) { OnSceneLoaded(); });
}

engine::Scene* MySceneManager::GetActiveScene() const {
  std::vector<engine::Scene*> scenes = world().loadedScenes();
  return scenes.empty() ? nullptr : scenes.back();
}

std::string MySceneManager::ActiveSceneName() const {
  engine::Scene* s = GetActiveScene();
  return s ? s->name() : std::string();
}

void MySceneManager::ChangeScene(std::string_view name, bool replaceAll) {
  if (replaceAll) world().time().setTimeScale(1.0f); // leaving a paused stage
  t = 0.0f;
  nextScene = std::string(name);
  unloading = false;
  animateDirection = -1;
  replace = replaceAll;
  if (UISounds* sounds = UISounds::Instance(world())) sounds->PlaySound(UISound::sceneChange);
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
  if (UISounds* sounds = UISounds::Instance(world())) sounds->PlaySound(UISound::sceneChange);
}

void MySceneManager::LoadScene() {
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
}

void MySceneManager::OnSceneLoaded() {
  StartUncovering();
  InvokeListeners();
}

void MySceneManager::update() {
  if (animateDirection == 0) return;
  const engine::Time& clock = time();
  const float d = clock.realDeltaTime() > kLongFrame ? 0.0f : clock.unscaledDeltaTime();
  t = transitionTime > 0.0f ? std::min(1.0f, t + d / transitionTime) : 1.0f;
  if (t > 1.0f - 1e-5f) t = 1.0f; // six frames of 1/60 s make 0.1 s, whatever the rounding
  _panelPosition = animateDirection < 0 ? t - 1.0f : t;
  if (t < 1.0f) return;
  const int direction = animateDirection;
  animateDirection = 0;
  t = 0.0f;
  if (direction < 0) LoadScene();
  else if (unloading) InvokeListeners();
}

engine::Vec2 MySceneManager::PanelAnchoredPosition(float p) {
  const float s = 0.5f - 0.5f * std::cos(engine::math::kPi * p);
  return {(p < 0.0f ? -s : s) * kPanelTravel, 0.0f};
}

void MySceneManager::InvokeListeners() {
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) inventory->Save();
  const std::string current = ActiveSceneName();
  onSceneChangeOneShot.invoke();
  onSceneChange.invoke();
  onSceneChangeOldNew.invoke(previousScene, current);
  onSceneChangeOneShot.clear();
  previousScene = current;
}

} // namespace velora
