/*
 * Turns key and gamepad presses into calls on the menu's views, once per frame. Active text input
 * blocks everything, and an open quit question takes the keys for itself; otherwise cars, stages
 * and settings are checked in turn, so more than one can act in a frame. The stage keys move
 * focusedStage, Ring() shows it and the confirm key taps it.
 */
#include "content/menu/MenuKeys.h"

#include "inventory/GameSettings.h"
#include "inventory/PlayerInventory.h"
#include "menu/CarView.h"
#include "menu/Controller.h"
#include "menu/MenuCarPurchaseButton.h"
#include "menu/StageButton.h"
#include "menu/StagesView.h"

#include "engine/core/InputState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace content {

using engine::GamepadButton;
using engine::Key;

void MenuKeys::AskToQuit() {
  if (engine::GameObject* q = quitQuestion.get()) q->setActive(true);
}

void MenuKeys::Stay() {
  if (engine::GameObject* q = quitQuestion.get()) q->setActive(false);
}

// Settings and inventory are saved before the world is told to quit, each only if its instance
// exists.
void MenuKeys::Quit() {
  if (auto* settings = velora::GameSettings::Instance(world())) settings->SaveSettings();
  if (auto* inventory = velora::PlayerInventory::Instance(world())) inventory->Save();
  world().quit();
}

void MenuKeys::Ring() {
  auto* list = stages.get();
  if (!list) return;
  for (std::size_t i = 0; i < list->buttons.size(); ++i)
    if (auto* b = list->buttons[i].get()) {
      const auto& kids = b->transform().children();
      // The ring is the button's fifth child; a button with fewer children is skipped. At -1 no
      // index matches, so the rings all go off.
      if (kids.size() > 4) kids[4]->gameObject().setActive(static_cast<int>(i) == focusedStage);
    }
}

void MenuKeys::update() {
  const engine::InputState& in = world().input();
  if (in.textInputActive) return;
  auto pressed = [&in](Key k, GamepadButton b) { return in.getKeyDown(k) || in.getGamepadButtonDown(b); };
  engine::GameObject* question = quitQuestion.get();
  if (question && question->activeSelf()) {
    if (pressed(Key::enter, GamepadButton::south)) Quit();
    else if (pressed(Key::escape, GamepadButton::east)) Stay();
    // Without this return, the Escape that closes the question would reopen it below, and other
    // menu keys would act behind it.
    return;
  }
  if (pressed(Key::escape, GamepadButton::east)) {
    AskToQuit();
    return;
  }
  auto* view = cars.get();
  auto* menu = controller.get();
  if (view && view->nCars > 0) {
    int step = 0;
    if (pressed(Key::left, GamepadButton::dpadLeft) || in.getKeyDown(Key::a)) step = -1;
    if (pressed(Key::right, GamepadButton::dpadRight) || in.getKeyDown(Key::d)) step = 1;
    // Clamped rather than wrapped: with 5 cars, a step right from index 4 selects 4 again.
    if (step) view->SelectThumbnail(std::clamp(view->selected + step, 0, view->nCars - 1));
    if (pressed(Key::space, GamepadButton::west) && view->allSmallCarsCreated && menu)
      if (velora::CarFamily* shown = view->SelectedCarGroup()) {
        if (!menu->OwnsCar(*shown)) view->OnBuyButtonPress();
        else {
          const int n = static_cast<int>(menu->GetCarColors(*shown).size());
          // Wraps round: with 3 colours, index 2 goes to (2 + 1) % 3 = 0. With a single colour
          // there is nothing to change.
          if (n > 1) view->OnColorButtonPress((menu->GetCarColorIndex(*shown) + 1) % n);
        }
      }
  }
  if (auto* list = stages.get(); list && !list->buttons.empty()) {
    const int n = static_cast<int>(list->buttons.size());
    int step = 0;
    if (pressed(Key::down, GamepadButton::dpadDown) || in.getKeyDown(Key::s)) step = 1;
    if (pressed(Key::up, GamepadButton::dpadUp) || in.getKeyDown(Key::w)) step = -1;
    if (step) {
      // The lower limit of -1 lets a step up from stage 0 clear the ring, and a step down from
      // there rings stage 0 again.
      focusedStage = std::clamp(focusedStage + step, -1, n - 1);
      Ring();
    }
    if (pressed(Key::enter, GamepadButton::south) && focusedStage >= 0) list->StageButtonTapped(focusedStage);
  }
  if ((in.getKeyDown(Key::tab) || in.getGamepadButtonDown(GamepadButton::north)) && menu) menu->LoadSettings();
}

} // namespace content
