#include "content/menu/MenuSamples.h"

#include "inventory/PlayerInventory.h"
#include "menu/CarView.h"
#include "menu/View.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include <algorithm>
#include "engine/ui/ScrollRect.h"

namespace content {
namespace {

using namespace engine;

/// Turns the menu to the pose the sample shows, once its thumbnails are made.
class MenuPose : public Component {
public:
  bool raiseList = false;
  int car = 1;
  void update() override {
    auto* view = world().findObjectOfType<velora::VeloraMenuUI::CarView>();
    if (!view) return;
    view->SelectThumbnail(std::min(car, std::max(0, view->nCars - 1)));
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

void sample(World& world, bool raise) {
  returningPlayer(world);
  if (const auto* menu = world.sceneRegistry().find("menu")) menu->build(world);
  world.createObject("MenuPose").addComponent<MenuPose>().raiseList = raise;
}

} // namespace

void registerMenuSamples(SceneRegistry& registry) {
  registry.add("screens-menu", [](World& w) { sample(w, false); }, "the menu showing a car not owned (a sample)");
  registry.add("screens-menu-list", [](World& w) { sample(w, true); }, "the menu with the stage list raised (a sample)");
}

} // namespace content
