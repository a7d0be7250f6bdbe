#pragma once
// Every scene change goes through here: a dark panel slides in from the left,
// covers the screen while the next scene loads, and slides out to the right. A
// scene replaces everything or loads on top; the top one can be unloaded again.
// After each change the listeners are told, those that save the player record first.
//
// The panel is an interface image on its own canvas (sorting order 999) under
// the manager's object; its x position, in canvas units of an 800-unit-wide
// reference canvas, is PanelAnchoredPosition.
#include "app/GameSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace velora {

struct MySceneManagerSettings {
  std::string defaultScene = "menu";
  /// s, one slide in or out, in unscaled time.
  float transitionTime = 0.1f;
  /// Sorting order of the transition canvas, above every game canvas.
  int orderInLayer = 999;
  engine::Vec4 color{0.05f, 0.05f, 0.05f, 1.0f};
};

class MySceneManager : public engine::WithSettings<GameSystem<MySceneManager>, MySceneManagerSettings> {
public:
  /// Canvas units the panel travels from covering the screen to off screen.
  static constexpr float kPanelTravel = 800.0f;
  /// A frame longer than this (s, real) does not advance a slide.
  static constexpr float kLongFrame = 0.5f;

  /// -1 covering, +1 uncovering, 0 idle.
  int animateDirection = 0;
  /// The pending load replaces every scene (false: loads on top).
  bool replace = true;
  /// [0, 1] progress of the current slide.
  float t = 0.0f;
  /// The pending change unloads the top scene.
  bool unloading = false;
  std::string nextScene;
  /// The sliding panel, made at start-up on a canvas above every game canvas.
  engine::Handle<engine::ui::Image> panelImage;
  engine::Handle<engine::ui::RectTransform> panelRect;

  /// Raised when a change or an unload starts to cover the screen (its sound plays on it).
  engine::Event<> onSceneChangeStart;
  /// Raised once the screen is covered, just before a replacing scene loads: whatever
  /// muffled the scene being left (a pause, a game over) ends with it.
  engine::Event<> onSceneReplacing;
  /// Raised at every change before the events below (the player record is saved on it).
  engine::Event<> onSceneChangeSave;
  /// Called at the next change only.
  engine::Event<> onSceneChangeOneShot;
  engine::Event<> onSceneChange;
  /// (old scene name, new scene name).
  engine::Event<const std::string&, const std::string&> onSceneChangeOldNew;
  /// The name reported as the old one at the next notification.
  std::string previousScene;

  /// The most recently loaded scene that is still loaded; null when none is.
  engine::Scene* GetActiveScene() const;
  /// Its name, or empty.
  std::string ActiveSceneName() const;

  void ChangeScene(std::string_view name, bool replaceAll = true);
  void UnloadScene();
  /// Performs the pending change at once.
  void LoadScene();

  /// [-1, 1]: -1 off screen to the left, 0 covering, +1 off screen to the right.
  float PanelPosition() const { return _panelPosition; }
  /// Eased: (800 s, 0) with s = 0.5 - 0.5 cos(pi p), signed like p.
  static engine::Vec2 PanelAnchoredPosition(float position);
  engine::Vec2 PanelAnchoredPosition() const { return PanelAnchoredPosition(_panelPosition); }

  void update() override;

protected:
  void AwakeSystem() override;

private:
  void BuildTransitionCanvas();
  /// Puts the panel where _panelPosition says.
  void ShowPanel();
  void OnSceneLoaded();
  void StartUncovering();
  void InvokeListeners();

  float _panelPosition = -1.0f;
  engine::Connection _sceneLoadedListener;
  engine::Handle<engine::GameObject> _transitionCanvas;
};

} // namespace velora
