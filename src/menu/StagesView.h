#pragma once
// The stage list: one button per listed stage, cheapest first; an owned stage
// starts when tapped (with an owned car), one not owned is bought with coins.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace velora {
class StageConfig;
class TextNumberLerp;
} // namespace velora

namespace velora::VeloraMenuUI {

class Controller;
class StageButton;

struct StagesViewSettings {
  engine::Handle<Controller> controller;
  /// Copied once per stage, then hidden.
  engine::Handle<StageButton> stagePrototype;
  engine::Handle<TextNumberLerp> coinCounter;
};

class StagesView : public engine::WithSettings<engine::Component, StagesViewSettings> {
public:
  std::vector<const StageConfig*> stages;
  std::vector<engine::Handle<StageButton>> buttons;

  /// Every record of "Stages" with a button, by ascending cost (equal costs keep their order).
  static std::vector<const StageConfig*> GetStages(engine::World& world);

  void StageButtonTapped(int i);
  void UpdateUI();

  void awake() override;
  void start() override;
  void update() override { UpdateUI(); }

private:
  void CreateButtons();
  /// Which stages are owned, read when the list is made and after each purchase
  /// (asking the record every frame would spell each name out anew).
  void ReadOwnership();
  std::vector<char> _owned;
};

} // namespace velora::VeloraMenuUI
