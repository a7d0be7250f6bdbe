/*
 * Drives the showroom from the position of a scroll strip: each frame the position gives the
 * selected index, and a changed index swaps the model, the colors, the stats and the purchase
 * button. One car model and one camera serve both the large picture and the thumbnails, so drawing
 * a thumbnail borrows them for a frame and they must be handed back afterwards. awake collects the
 * cars, start prepares the strip and launches a routine that makes the thumbnails, and until that
 * is done selection changes are not acted on. Buying or recoloring a car redraws its thumbnail the
 * same way.
 */
#include "menu/CarView.h"

#include "audio/UISounds.h"
#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "inventory/CarFamily.h"
#include "menu/CarStatsView.h"
#include "menu/ColorSelector.h"
#include "menu/Controller.h"
#include "menu/MenuCarPurchaseButton.h"
#include "menu/MenuUITranslation.h"
#include "ui/TextNumberLerp.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace velora::VeloraMenuUI {
namespace {

void Play(engine::World& world, UISound sound) {
  if (UISounds* sounds = UISounds::Instance(world)) sounds->PlaySound(sound);
}

// Rounds down but keeps each side at least 1 pixel, so a layout size of 0 still gives a texture.
engine::RenderTexturePtr MakeTexture(engine::Vec2 size) {
  return std::make_shared<engine::RenderTexture>(std::max(1, static_cast<int>(std::floor(size.x))),
                                                 std::max(1, static_cast<int>(std::floor(size.y))), 16);
}

} // namespace

// Finds the car nearest to a strip position and how far the selection frame must shift to sit on
// it. With 5 cars, a spacing of 100 and position 0.3, x is 1.2, the index is 1 and the offset is
// (1 - 1.2) * 100 = -20.
int CarView::SelectedIndex(float position, int n, float& frameOffset, float spacing) {
  if (n < 1) {
    frameOffset = 0.0f;
    return 0;
  }
  // One car has nowhere to scroll: the strip's position says nothing.
  const float x = n > 1 && std::isfinite(position) ? position * static_cast<float>(n - 1) : 0.0f;
  // The strip can be pulled past its ends: position 1.2 with 5 cars gives x = 4.8, which rounds to
  // 5 and is held at 4.
  const int s = std::clamp(static_cast<int>(engine::math::round(x)), 0, n - 1);
  frameOffset = (static_cast<float>(s) - x) * spacing;
  return s;
}

// The inverse of SelectedIndex for whole cars: index 1 of 5 stands at 0.25. A single car stands at
// 0, which avoids dividing by zero.
float CarView::PositionOf(int i, int n) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f; }

CarFamily* CarView::SelectedCarGroup() const {
  // With no cars selected is still 0, so the size check is what keeps the empty list from being
  // indexed.
  if (selected < 0 || selected >= static_cast<int>(carSettings.size())) return nullptr;
  return carSettings[static_cast<std::size_t>(selected)];
}

CarConfiguration* CarView::SelectedCarConfiguration() const {
  CarFamily* family = SelectedCarGroup();
  Controller* c = _menuUIController.get();
  if (!family || !c || family->StoreConfigurations.empty()) return nullptr;
  // A color index outside the list falls back to the nearest end, so a shortened list still yields
  // a car.
  const int i = std::clamp(c->GetCarColorIndex(*family), 0, static_cast<int>(family->StoreConfigurations.size()) - 1);
  return family->StoreConfigurations[static_cast<std::size_t>(i)].CarConfiguration;
}

void CarView::awake() {
  if (engine::GameObject* car = _carObject.get()) _carHandle = car->getComponent<velora::CarController>();
  // Must happen before start, which takes the number of cars from this list.
  if (Controller* c = _menuUIController.get()) carSettings = c->GetAllCarGroups();
}

// Maps a car index to its child in the strip: car 0 is child 1, and -1 gives the template. Returns
// null when the strip or the child does not exist.
engine::GameObject* CarView::Thumbnail(int i) const {
  engine::ui::ScrollRect* strip = _carSelectorScrollRect.get();
  engine::ui::RectTransform* content = strip ? strip->content.get() : nullptr;
  if (!content) return nullptr;
  const auto& children = content->transform().children();
  const std::size_t k = static_cast<std::size_t>(i) + 1; // the template is child 0
  return k < children.size() ? &children[k]->gameObject() : nullptr;
}

void CarView::SetPodiumActive(bool on) {
  if (engine::GameObject* p = _carPodium.get())
    if (p->activeSelf() != on) p->setActive(on);
}

void CarView::start() {
  Controller* c = _menuUIController.get();
  if (MenuCarPurchaseButton* buy = carPurchaseButton.get()) {
    buy->SetState(MenuCarPurchaseButton::ButtonState::Hidden);
    buy->onClick.subscribe(*this, [this] { OnBuyButtonPress(); });
  }
  // Remembered before any drawing, so that each thumbnail shows its car from the same angle
  // however far the large one has been turned since.
  if (c) _carThumbnailRotation = c->GetCarViewRotation();
  nCars = static_cast<int>(carSettings.size());
  if (engine::GameObject* tmpl = Thumbnail(-1)) tmpl->setActive(false);
  largeCarTexture = MakeTexture(largeCarTextureSize);
  SetPodiumActive(false);
  // Without a chosen family, or with one that is not in the list, the strip starts at the first
  // car.
  target = 0;
  if (c)
    if (CarFamily* chosen = c->GetSelectedCarFamily())
      for (int i = 0; i < nCars; ++i)
        if (engine::equalsIgnoreCase(carSettings[static_cast<std::size_t>(i)]->ApiName, chosen->ApiName)) target = i;
  if (engine::ui::ScrollRect* strip = _carSelectorScrollRect.get())
    strip->setHorizontalNormalizedPosition(PositionOf(target, nCars));
  startRoutine(CreateThumbnails());
  // The balance stands at once when the menu opens; it counts only when it changes here.
  if (TextNumberLerp* coins = _coinCounter.get(); coins && c) coins->Set(c->GetCoins(), true);
  if (ColorSelector* colors = _colorSelector.get())
    colors->onButtonPress.subscribe(*this, [this](int i) { OnColorButtonPress(i); });
}

// Makes one thumbnail per frame, because all of them share the one model and the one camera
// target. Only afterwards does the flag let update react to selection changes.
engine::Routine CarView::CreateThumbnails() {
  co_await engine::WaitFrame{};
  co_await engine::WaitFrame{};
  for (int i = 0; i < nCars; ++i) {
    CreateSmallCar(i);
    co_await engine::WaitFrame{};
  }
  allSmallCarsCreated = true;
  OnSmallCarsCreated();
}

void CarView::CreateSmallCar(int i) {
  engine::GameObject* tmpl = Thumbnail(-1);
  if (!tmpl) return;
  // The copy has to exist before DrawCarThumbnail looks it up by index, and the cars must be made
  // in ascending order, since a copy's place among the children is its index.
  engine::GameObject& copy = world().instantiate(*tmpl, tmpl->transform().parent());
  copy.setName("Car " + carSettings[static_cast<std::size_t>(i)]->ApiName);
  // DrawCarThumbnail writes to this slot without checking the size.
  if (smallCarTextures.size() <= static_cast<std::size_t>(i)) smallCarTextures.resize(static_cast<std::size_t>(i) + 1);
  DrawCarThumbnail(i);
  if (auto* button = copy.getComponentInChildren<engine::ui::Button>(true)) {
    button->onClick.subscribe(*this, [this, i] { SelectThumbnail(i); });
    if (_thumbnailButtons.size() <= static_cast<std::size_t>(i)) _thumbnailButtons.resize(static_cast<std::size_t>(i) + 1);
    _thumbnailButtons[static_cast<std::size_t>(i)] = *button;
  }
  copy.setActive(true);
}

// Dresses the shared model as car i and points the camera at a fresh texture for it. The camera is
// left on that texture: the caller has to see that it returns to the large one a frame later, as
// OnSmallCarsCreated and AfterColorChange do. Podium and rotation are restored by the routine
// started at the end.
void CarView::DrawCarThumbnail(int i) {
  Controller* c = _menuUIController.get();
  engine::Camera* camera = _carCamera.get();
  if (!c) return;
  SetPodiumActive(false);
  const engine::Quat kept = c->GetCarViewRotation();
  c->SetCarViewRotation(_carThumbnailRotation);
  SetCarModelWithAutomaticColorChoice(i);
  engine::RenderTexturePtr texture = MakeTexture(smallCarTextureSize);
  smallCarTextures[static_cast<std::size_t>(i)] = texture;
  if (velora::CarController* car = _carHandle.get())
    if (engine::GameObject* podium = _carPodium.get()) car->SetPositionOver(podium->transform().position());
  if (camera) {
    camera->targetTexture = texture;
    camera->render();
  }
  if (engine::GameObject* thumb = Thumbnail(i))
    if (thumb->transform().children().size() > 1)
      if (auto* image = thumb->transform().children()[1]->gameObject().getComponent<engine::ui::RawImage>())
        image->setTexture(texture);
  // Counts pictures still waiting for their frame. If two are requested together the count goes 2,
  // 1, 0, and only the last routine brings the podium back.
  ++_thumbnailsPending;
  startRoutine(RestoreAfterThumbnail(kept));
}

engine::Routine CarView::RestoreAfterThumbnail(engine::Quat rotation) {
  co_await engine::WaitFrame{};
  // The picture is taken as the frame is drawn: while another thumbnail waits for
  // its frame, the podium stays away.
  if (--_thumbnailsPending == 0) SetPodiumActive(true);
  if (Controller* c = _menuUIController.get()) c->SetCarViewRotation(rotation);
  co_await engine::WaitFrame{};
  if (Controller* c = _menuUIController.get()) c->SetCarViewRotation(rotation); // the physics may have turned it
}

void CarView::SetCarModelWithAutomaticColorChoice(int i) {
  Controller* c = _menuUIController.get();
  if (!c || i < 0 || i >= nCars) return;
  CarFamily& family = *carSettings[static_cast<std::size_t>(i)];
  CarConfiguration* look = nullptr;
  // A car not yet owned shows its blanked look if the family has one, otherwise its store look in
  // the current color. If neither exists, the previous model stays.
  if (!c->OwnsCar(family) && family.BlankedConfiguration) {
    look = family.BlankedConfiguration;
  } else if (!family.StoreConfigurations.empty()) {
    const int k = std::clamp(c->GetCarColorIndex(family), 0, static_cast<int>(family.StoreConfigurations.size()) - 1);
    look = family.StoreConfigurations[static_cast<std::size_t>(k)].CarConfiguration;
  }
  if (look) c->SetCarModel(*look, family);
}

// Before start has made a texture only the size is stored, and start then uses it. Later, camera
// and image are switched only if they hold the old large texture, so a thumbnail being drawn is
// not disturbed; the camera gets the new texture when it is handed back.
void CarView::ResizeLargeCarTexture(engine::Vec2 size) {
  largeCarTextureSize = size;
  engine::RenderTexturePtr old = largeCarTexture;
  if (!old || (old->width() == static_cast<int>(std::floor(size.x)) && old->height() == static_cast<int>(std::floor(size.y))))
    return;
  largeCarTexture = MakeTexture(size);
  if (engine::Camera* camera = _carCamera.get(); camera && camera->targetTexture == old) camera->targetTexture = largeCarTexture;
  if (engine::ui::RawImage* main = _mainCarImage.get(); main && main->texture() == old) main->setTexture(largeCarTexture);
}

// Hands the camera back to the large picture and refreshes everything for the current selection,
// which may have moved while update was ignoring changes. It also ends a purchase, so it must stay
// safe to run repeatedly.
void CarView::OnSmallCarsCreated() {
  if (engine::Camera* camera = _carCamera.get()) camera->targetTexture = largeCarTexture;
  if (engine::ui::RawImage* main = _mainCarImage.get()) main->setTexture(largeCarTexture);
  SetPodiumActive(true);
  showScroll = true;
  OnSelectionChange();
  SwitchMainCar();
}

void CarView::FollowFocus() {
  const auto* ui = world().findModule<engine::ui::Interface>();
  engine::ui::Selectable* focus = ui ? ui->focused() : nullptr;
  // Acts only when the focus moves; otherwise a button that merely keeps the focus would select
  // its car again every frame.
  if (focus == _lastFocus.get()) return;
  _lastFocus = focus;
  for (std::size_t i = 0; i < _thumbnailButtons.size(); ++i)
    if (focus && _thumbnailButtons[i].get() == focus) SelectThumbnail(static_cast<int>(i));
}

void CarView::update() {
  FollowFocus();
  const int before = selected;
  engine::ui::ScrollRect* strip = _carSelectorScrollRect.get();
  const float dt = time().deltaTime();
  if (strip) {
    float offset = 0.0f;
    // The selection follows where the strip is, not where it is heading, so a glide from car 0 to
    // car 3 can select the cars between as it passes them.
    selected = SelectedIndex(strip->horizontalNormalizedPosition(), nCars, offset, static_cast<float>(smallCarSpacing));
    if (engine::ui::RectTransform* frame = _carSelectorImage.get())
      frame->setAnchoredPosition(engine::Vec2(offset, frame->anchoredPosition().y));
  }
  if (MenuUITranslation* slide = _colorSelectorTranslation.get()) {
    Controller* c = _menuUIController.get();
    CarFamily* shown = SelectedCarGroup();
    // 0 for an owned car, 1 for one that is not owned or when there is no car, since colors apply
    // to owned cars.
    slide->UpdateTranslationSmooth(c && shown && c->OwnsCar(*shown) ? 0.0f : 1.0f);
  }
  if (engine::ui::CanvasGroup* group = _carScrollCanvasGroup.get())
    group->alpha = showScroll ? engine::math::lerp(group->alpha, 1.0f, dt * scrollAppearLerpSpeed) : 0.0f;
  if (strip && target != -1) {
    // While the thumbnails are made the strip is unseen and still being laid out:
    // it stands on its car, so that the glide starts from there.
    const float at = allSmallCarsCreated ? strip->horizontalNormalizedPosition() : PositionOf(target, nCars);
    // Covers a share of the remaining way each frame: a snapSpeed of 5 at 0.02 s moves it by a
    // tenth. A target of -1 leaves the strip free.
    strip->setHorizontalNormalizedPosition(engine::math::lerp(at, PositionOf(target, nCars), dt * snapSpeed));
  }
  // Changing the model while a thumbnail is being taken would put the wrong car in the picture.
  if (allSmallCarsCreated && selected != before) {
    SwitchMainCar();
    OnSelectionChange();
    if (Controller* c = _menuUIController.get())
      if (CarFamily* family = SelectedCarGroup()) c->TrySelectedCar(*family);
  }
}

void CarView::PlaceAndBounce() {
  velora::CarController* car = _carHandle.get();
  engine::GameObject* podium = _carPodium.get();
  if (!car || !podium) return;
  car->SetPositionOver(podium->transform().position());
  car->SetVelocity(engine::Vec3(0.0f, 1.0f, 0.0f) * _upwardCarBounceVelocity);
}

void CarView::SwitchMainCar() {
  Controller* c = _menuUIController.get();
  CarFamily* family = SelectedCarGroup();
  if (!c || !family) return;
  // The model, the button and the colors all depend on ownership or the chosen color, so they are
  // refreshed together, also when the same car has just been bought.
  SetCarModelWithAutomaticColorChoice(selected);
  UpdatePurchaseButton();
  if (ColorSelector* colors = _colorSelector.get()) {
    colors->SetColors(c->GetCarColors(*family));
    colors->UpdateUI();
    colors->SetSelectionIndex(c->GetCarColorIndex(*family));
  }
  PlaceAndBounce();
}

void CarView::OnSelectionChange() {
  if (CarStatsView* stats = carStatsView.get()) stats->UpdateUI(SelectedCarConfiguration(), SelectedCarGroup());
  onSelectionChange.invoke();
  Play(world(), UISound::carSelectionSwitch);
}

void CarView::UpdatePurchaseButton() {
  Controller* c = _menuUIController.get();
  MenuCarPurchaseButton* buy = carPurchaseButton.get();
  CarFamily* family = SelectedCarGroup();
  if (!c || !buy || !family) return;
  using State = MenuCarPurchaseButton::ButtonState;
  buy->SetPrice({family->Cost});
  // Ownership is checked first, so an owned car hides the button whatever the balance is.
  buy->SetState(c->OwnsCar(*family) ? State::Hidden : c->CanAffordCar(*family) ? State::ReadyForPurchase : State::CannotAfford);
}

void CarView::OnBuyButtonPress() {
  Controller* c = _menuUIController.get();
  CarFamily* family = SelectedCarGroup();
  if (!c || !family) return;
  c->TryBuyCar(*family, [this] {
    // Holds back update's reaction to selection changes until AfterPurchase has run, so the model
    // stays put while the new picture is taken. The callback reads the selection when it runs, not
    // when the button was pressed.
    allSmallCarsCreated = false;
    DrawCarThumbnail(selected);
    PlaceAndBounce();
    onPurchase.invoke();
    if (Controller* controller = _menuUIController.get())
      if (CarFamily* bought = SelectedCarGroup()) controller->TrySelectedCar(*bought);
    startRoutine(AfterPurchase());
  });
}

engine::Routine CarView::AfterPurchase() {
  // The thumbnail needs this frame before OnSmallCarsCreated takes the camera away from it.
  co_await engine::WaitFrame{};
  allSmallCarsCreated = true;
  OnSmallCarsCreated();
  if (TextNumberLerp* coins = _coinCounter.get())
    if (Controller* c = _menuUIController.get()) coins->Set(c->GetCoins(), false);
}

void CarView::OnColorButtonPress(int colorIndex) {
  Controller* c = _menuUIController.get();
  CarFamily* family = SelectedCarGroup();
  if (!c || !family) return;
  Play(world(), UISound::carColorChange);
  // The color must be stored before the redraw, which asks the controller for the index.
  c->SetCarColor(*family, colorIndex);
  DrawCarThumbnail(selected);
  SetCarModelWithAutomaticColorChoice(selected);
  startRoutine(AfterColorChange());
}

engine::Routine CarView::AfterColorChange() {
  // Switching the camera back in the same frame would take it off the thumbnail too early. Podium
  // and rotation are left to RestoreAfterThumbnail.
  co_await engine::WaitFrame{};
  if (engine::Camera* camera = _carCamera.get()) camera->targetTexture = largeCarTexture;
}

} // namespace velora::VeloraMenuUI
