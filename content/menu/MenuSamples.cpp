/*
 * Tops up the player's record, builds the registered menu scene on it, then adds a component that
 * brings the menu to a chosen pose. The record has to come first, so that the menu is built on the
 * raised coins. The pose is worked out again on each update, because the views and thumbnails it
 * needs may appear only later. The samples differ just in the pose they pass.
 */
#include "content/menu/MenuSamples.h"

#include "inventory/PlayerInventory.h"
#include "menu/CarStatsView.h"
#include "menu/CarView.h"
#include "menu/View.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace content {
namespace {

using namespace engine;

struct MenuPoseSettings {
  bool raiseList = false;
  bool openStats = false;
  /// The car shown: the first, owned, or the second, not.
  int car = 1;
};

/// Turns the menu to the pose the sample shows, once its thumbnails are made.
class MenuPose : public WithSettings<Component, MenuPoseSettings> {
public:
  void update() override {
    auto* view = world().findObjectOfType<velora::VeloraMenuUI::CarView>();
    if (!view) return;
    // The index is held within the cars there are: with one car, car 1 becomes 0, and with none it
    // is 0 as well.
    view->SelectThumbnail(std::min(car, std::max(0, view->nCars - 1)));
    if (openStats && view->allSmallCarsCreated)
      if (velora::VeloraMenuUI::CarStatsView* stats = view->carStatsView.get(); stats && !stats->Expanded()) stats->Expand();
    // The list moves 0.04 an update, so from 1 it takes about 25 updates, and stops once the
    // position is no longer above 0.
    if (raiseList)
      if (auto* menu = world().findObjectOfType<velora::VeloraMenuUI::View>())
        if (ui::ScrollRect* list = menu->stagesScrollRect.get())
          if (list->verticalNormalizedPosition() > 0.0f) list->setVerticalNormalizedPosition(list->verticalNormalizedPosition() - 0.04f);
  }
};

void returningPlayer(World& world) {
  auto* inventory = velora::PlayerInventory::Instance(world);
  if (!inventory) return;
  // Only ever more: a sample run on a real record takes nothing from it.
  inventory->SetHasCompletedTutorial(true);
  if (inventory->Coins().GetValue() < 3000) inventory->Coins().SetValue(3000);
}

void sample(World& world, const MenuPoseSettings& pose) {
  returningPlayer(world);
  if (const auto* menu = world.sceneRegistry().find("menu")) menu->build(world);
  // The cast picks out the component's settings part, so the pose overwrites that and nothing
  // else.
  static_cast<MenuPoseSettings&>(world.createObject("MenuPose").addComponent<MenuPose>()) = pose;
}

} // namespace

void registerMenuSamples(SceneRegistry& registry) {
  registry.add("screens-menu", [](World& w) { sample(w, {}); }, "the menu showing a car not owned (a sample)");
  registry.add("screens-menu-list", [](World& w) { sample(w, {true, false, 1}); },
               "the menu with the stage list raised (a sample)");
  registry.add("screens-menu-stats", [](World& w) { sample(w, {false, true, 0}); },
               "the menu showing the player's car with its stats (a sample)");
}

} // namespace content
