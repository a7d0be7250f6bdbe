#pragma once
// The menu by keys and gamepad: left and right pick the car, up and down move a
// ring over the stages, Enter (A) taps the ringed stage, Space (X) buys the car
// shown or tries its next colour, Tab (Y) opens the settings, and Escape (B)
// asks whether to quit; in that question Enter (A) quits and Escape (B) stays.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace velora::VeloraMenuUI {
class CarView;
class Controller;
class StagesView;
} // namespace velora::VeloraMenuUI

namespace content {

class MenuKeys : public engine::Component {
public:
  engine::Handle<velora::VeloraMenuUI::Controller> controller;
  engine::Handle<velora::VeloraMenuUI::CarView> cars;
  engine::Handle<velora::VeloraMenuUI::StagesView> stages;
  engine::Handle<engine::GameObject> quitQuestion;
  /// -1: no stage ringed yet.
  int focusedStage = -1;

  void AskToQuit();
  void Stay();
  /// Saves and ends the game.
  void Quit();

  void update() override;

private:
  void Ring();
};

} // namespace content
