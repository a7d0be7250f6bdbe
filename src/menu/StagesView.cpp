/*
 * Builds the stage list and handles its taps. awake gathers the sorted stages, start copies the
 * prototype once for each, and update then refreshes the buttons every frame. The vectors stages,
 * buttons and _owned share one index, which is also what a tap handler carries, so they must keep
 * the same order. Ownership is cached and read again after a purchase.
 */
#include "menu/StagesView.h"

#include "app/ResourceManager.h"
#include "game/StageConfig.h"
#include "inventory/PlayerInventory.h"
#include "menu/Controller.h"
#include "menu/StageButton.h"
#include "ui/ContinuousSquashStretch.h"
#include "ui/TextNumberLerp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace velora::VeloraMenuUI {

std::vector<const StageConfig*> StagesView::GetStages(engine::World& world) {
  std::vector<const StageConfig*> listed;
  if (ResourceManager* resources = ResourceManager::Instance(world))
    for (const StageConfig* s : resources->Get<StageConfig>(StageConfig::kFolder))
      if (s && s->autoCreateButton) listed.push_back(s);
  std::stable_sort(listed.begin(), listed.end(),
                   [](const StageConfig* a, const StageConfig* b) { return a->cost < b->cost; });
  return listed;
}

void StagesView::awake() { stages = GetStages(world()); }

void StagesView::start() { CreateButtons(); }

void StagesView::CreateButtons() {
  StageButton* prototype = stagePrototype.get();
  Controller* c = controller.get();
  if (!prototype || !c) return;
  engine::GameObject& original = prototype->gameObject();
  // The copies are taken while the prototype is active; it is hidden only after the loop.
  original.setActive(true);
  for (std::size_t i = 0; i < stages.size(); ++i) {
    engine::GameObject& copy = world().instantiate(original, original.transform().parent());
    copy.setName("Stage " + stages[i]->apiName);
    auto* button = copy.getComponent<StageButton>();
    button->Set(*stages[i], *c);
    // Captured by value, so each handler keeps its own stage's index after the loop moves on.
    const int index = static_cast<int>(i);
    if (engine::ui::Button* b = button->ButtonComponent())
      b->onClick.subscribe(*this, [this, index] { StageButtonTapped(index); });
    buttons.emplace_back(*button);
  }
  UpdateUI();
  original.setActive(false);
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  // Until a first run is completed, the first button, the cheapest stage, pulses to draw the
  // player's eye.
  if (!buttons.empty() && inventory && !inventory->HasCompletedFirstRun())
    if (StageButton* first = buttons.front().get())
      if (auto* pulse = first->getComponent<ContinuousSquashStretch>()) pulse->setEnabled(true);
}

void StagesView::ReadOwnership() {
  Controller* c = controller.get();
  // Without a controller every stage counts as not owned.
  _owned.assign(stages.size(), 0);
  for (std::size_t i = 0; c && i < stages.size(); ++i) _owned[i] = c->OwnsStage(stages[i]->apiName) ? 1 : 0;
}

void StagesView::UpdateUI() {
  Controller* c = controller.get();
  if (!c) return;
  // Only a size mismatch triggers a read here, as on the first call; a change of ownership alone
  // needs an explicit ReadOwnership.
  if (_owned.size() != stages.size()) ReadOwnership();
  // As Controller.CanStartStage(name): the stage owned, and the selected and the shown car.
  const bool ownsCar = c->OwnsCurrentCar();
  for (std::size_t i = 0; i < buttons.size() && i < stages.size(); ++i) {
    StageButton* button = buttons[i].get();
    if (!button) continue;
    const bool owned = _owned[i] != 0;
    button->SetInteractable(ownsCar && owned);
    // The price tag shows only when the car is owned and the stage is not; with a car not owned it
    // is hidden on every stage.
    button->SetOwned(owned || !ownsCar);
    button->SetLocked(!owned);
  }
}

void StagesView::StageButtonTapped(int i) {
  Controller* c = controller.get();
  if (!c || i < 0 || i >= static_cast<int>(stages.size())) return;
  const StageConfig& stage = *stages[static_cast<std::size_t>(i)];
  // Starting is tried first, and buying only for a stage not owned, so tapping an owned stage
  // while the car is not owned does nothing.
  if (c->CanStartStage(stage.apiName)) {
    c->SetScene(stage.apiName);
  } else if (!c->OwnsStage(stage.apiName) && c->TryBuyStage(stage)) {
    if (TextNumberLerp* coins = coinCounter.get()) coins->Set(c->GetCoins(), false);
    // Must come before UpdateUI, which would otherwise show the bought stage as locked from the
    // cached flags.
    ReadOwnership();
    UpdateUI();
  }
}

} // namespace velora::VeloraMenuUI
