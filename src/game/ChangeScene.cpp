/*
 * Turns scene requests into calls on the scene manager, whose flag tells replacing from stacking;
 * without a manager the request is logged and dropped.
 */
#include "game/ChangeScene.h"

#include "app/MySceneManager.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/Log.h"

namespace velora {
namespace {
MySceneManager* Manager(engine::World& world) {
  MySceneManager* m = MySceneManager::Instance(world);
  if (!m) engine::log::error("ChangeScene: there is no scene manager");
  return m;
}
} // namespace

void ChangeScene::Load(std::string_view name) {
  if (MySceneManager* m = Manager(world())) m->ChangeScene(name, true);
}

void ChangeScene::LoadOnTop(std::string_view name) {
  if (MySceneManager* m = Manager(world())) m->ChangeScene(name, false);
}

void ChangeScene::CompleteTutorial(int giveCash) {
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) {
    // Reads the completion flag before the next line sets it; the other way round the coins would
    // never be paid.
    if (!inventory->HasCompletedTutorial()) inventory->Coins().Add(giveCash);
    inventory->SetHasCompletedTutorial(true);
  }
  Load("Menu");
}

} // namespace velora
