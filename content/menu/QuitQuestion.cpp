/*
 * Opens and closes the question by switching its screen, and on quitting writes the settings and
 * the record before the world is told to end.
 */
#include "content/menu/QuitQuestion.h"

#include "inventory/GameSettings.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/World.h"

namespace content {

void QuitQuestion::Ask() {
  if (engine::GameObject* q = question.get()) q->setActive(true);
}

void QuitQuestion::Stay() {
  if (engine::GameObject* q = question.get()) q->setActive(false);
}

bool QuitQuestion::Asked() const {
  const engine::GameObject* q = question.get();
  // Read from the screen itself, so no separate flag can disagree with it.
  return q && q->activeSelf();
}

void QuitQuestion::Quit() {
  if (auto* settings = velora::GameSettings::Instance(world())) settings->SaveSettings();
  if (auto* inventory = velora::PlayerInventory::Instance(world())) inventory->Save();
  world().quit();
}

} // namespace content
