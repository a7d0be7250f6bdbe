/*
 * Answers the menu's ownership and price questions and carries out its purchases, selections and
 * scene changes. Player data is looked up afresh from the PlayerInventory instance on each call;
 * without one, queries fall back to null, 0 or false and purchases do nothing to the balance.
 * Purchases take the coins before adding the item, because adding it is what saves the record. The
 * menu car and the podium's starting scale are captured in awake, and SetCarModel and the rotation
 * methods work on those.
 */
#include "menu/Controller.h"

#include "app/MySceneManager.h"
#include "audio/UISounds.h"
#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "game/StageConfig.h"
#include "inventory/CarFamily.h"
#include "inventory/CarInventoryGS.h"
#include "inventory/PlayerInventory.h"
#include "menu/CarView.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIParticles.h"

#include <algorithm>

namespace velora::VeloraMenuUI {
namespace {

// Stays silent when the world has no UISounds instance.
void Play(engine::World& world, UISound sound) {
  if (UISounds* sounds = UISounds::Instance(world)) sounds->PlaySound(sound);
}

} // namespace

// The podium's scale has to be read before the first SetCarModel call, which overwrites it. If no
// object is tagged "Car", both handles stay empty and the car methods below do nothing or return
// null or the identity rotation.
void Controller::awake() {
  if (engine::GameObject* p = podium.get()) podiumDefaultScale = p->transform().localScale();
  if (engine::GameObject* car = world().findWithTag("Car")) {
    _car = *car;
    _carController = car->getComponent<velora::CarController>();
  }
}

// A player who has not completed the tutorial is sent straight from the menu to the intro
// cutscene.
void Controller::start() {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  if (inventory && !inventory->HasCompletedTutorial()) {
    if (MySceneManager* scenes = MySceneManager::Instance(world())) {
      scenes->ChangeScene("IntroCutscene", true);
      scenes->LoadScene();
    }
  }
}

// Sorts a local vector, so the inventory's own order is untouched. The comparison dereferences
// each entry, so none may be null.
std::vector<CarFamily*> Controller::GetAllCarGroups() const {
  std::vector<CarFamily*> cars;
  if (CarInventoryGS* inventory = CarInventoryGS::Instance(world())) cars = inventory->GetAllCarFamilies();
  std::stable_sort(cars.begin(), cars.end(), [](const CarFamily* a, const CarFamily* b) { return a->Cost < b->Cost; });
  return cars;
}

CarFamily* Controller::GetSelectedCarFamily() const {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  return inventory ? inventory->SelectedCarGroup() : nullptr;
}

CarConfiguration* Controller::GetSelectedCar() const {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  return inventory ? inventory->SelectedCarConfiguration() : nullptr;
}

int Controller::GetCoins() const {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  return inventory ? inventory->Coins().GetValue() : 0;
}

bool Controller::OwnsCar(const CarFamily& car) const {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  return inventory && inventory->OwnsCar(car.ApiName);
}

// An exact match is enough: 300 coins buy a car that costs 300.
bool Controller::CanAffordCar(const CarFamily& car) const { return GetCoins() >= car.Cost; }

std::vector<std::vector<engine::Vec4>> Controller::GetCarColors(const CarFamily& car) const {
  std::vector<std::vector<engine::Vec4>> colors;
  colors.reserve(car.StoreConfigurations.size());
  // A variant without a configuration adds an empty set instead of being skipped, so that index i
  // here stays index i in StoreConfigurations.
  for (const CarStoreConfiguration& variant : car.StoreConfigurations)
    colors.push_back(variant.CarConfiguration ? variant.CarConfiguration->Colors : std::vector<engine::Vec4>{});
  return colors;
}

int Controller::GetCarColorIndex(const CarFamily& car) const {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  // The colour is looked up under the lower-cased ApiName, unlike ownership, which uses the name
  // as it is.
  return inventory ? inventory->GetCarColorIndex(engine::toLower(car.ApiName)) : 0;
}

bool Controller::OwnsStage(std::string_view stageName) const {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  return inventory && inventory->OwnsStage(stageName);
}

int Controller::GetHighScore(std::string_view stageName) const {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  return inventory ? std::max(0, inventory->GetHighScore(stageName)) : 0;
}

// The showroom can display a car that is not the selected one, so both are tested. With no view,
// or before the view knows its families, the selected car alone decides.
bool Controller::OwnsCurrentCar() const {
  CarFamily* selected = GetSelectedCarFamily();
  if (!selected || !OwnsCar(*selected)) return false;
  const CarView* view = _carView.get();
  const CarFamily* shown = view ? view->SelectedCarGroup() : nullptr;
  return !shown || OwnsCar(*shown);
}

// Ignores the car on show; the overload with a stage name takes it into account through
// OwnsCurrentCar.
bool Controller::CanStartStage() const {
  CarFamily* selected = GetSelectedCarFamily();
  return selected && OwnsCar(*selected);
}

bool Controller::CanStartStage(std::string_view stageName) const { return OwnsCurrentCar() && OwnsStage(stageName); }

bool Controller::CanBuyStage(const StageConfig& stage) const { return GetCoins() >= stage.cost && OwnsCurrentCar(); }

// Returns whether the car is owned, and changes the selection only then.
bool Controller::TrySelectedCar(CarFamily& car) {
  if (!OwnsCar(car)) return false;
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) inventory->SetSelectedCarGroup(car);
  return true;
}

void Controller::SetCarColor(const CarFamily& car, int colorIndex) {
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) inventory->SetCarColor(car, colorIndex);
}

// onPurchase runs only after a completed purchase. An owned car or a missing inventory returns
// without a sound; too few coins play the failure sound and drop the callback.
void Controller::TryBuyCar(CarFamily& car, std::function<void()> onPurchase) {
  if (OwnsCar(car)) return;
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  if (!inventory) return;
  _onCarPurchase = std::move(onPurchase);
  if (!CanAffordCar(car)) {
    Play(world(), UISound::failedPurchase);
    _onCarPurchase = nullptr;
    return;
  }
  _carForPurchase = &car;
  // With 500 coins and a cost of 300, the balance is already 200 when AddCar saves. In the
  // opposite order the record would hold the car and the old 500.
  inventory->Coins().Add(-car.Cost);
  Play(world(), UISound::purchase);
  inventory->AddCar(car); // saves the record, the coins with it
  _carForPurchase = nullptr;
  for (const auto& particles : _carPurchaseParticles)
    if (engine::ParticleSystem* p = particles.get()) p->play();
  if (engine::ui::UIParticles* p = _genericPurchaseParticles.get()) p->play();
  // The callback is moved out and the member cleared before the call, so a purchase started from
  // inside it can store its own callback without losing it.
  std::function<void()> done = std::move(_onCarPurchase);
  _onCarPurchase = nullptr;
  if (done) done();
}

// Returns true only when the coins were taken and the stage added, so the caller can tell success
// without asking again.
bool Controller::TryBuyStage(const StageConfig& stage) {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  if (!inventory || !CanBuyStage(stage)) {
    Play(world(), UISound::failedPurchase);
    return false;
  }
  Play(world(), UISound::purchase);
  // The coins go first, so the save that records the stage holds the new balance too:
  // a stage and its price reach the disk together or not at all.
  inventory->Coins().Add(-stage.cost);
  // Has to be read before AddStage, after which a newly bought stage would count as owned too. For
  // a stage already held, the explicit Save below writes the new balance.
  const bool owned = inventory->OwnsStage(stage.apiName);
  inventory->AddStage(stage.apiName);
  if (owned) inventory->Save();
  if (engine::ui::UIParticles* p = _genericPurchaseParticles.get()) p->play();
  return true;
}

// Without an owned selected car this does nothing, not even play the sound.
void Controller::SetScene(std::string_view name) {
  if (!CanStartStage()) return;
  Play(world(), UISound::stageStart);
  if (MySceneManager* scenes = MySceneManager::Instance(world())) scenes->ChangeScene(name, true);
}

void Controller::LoadSettings() {
  if (MySceneManager* scenes = MySceneManager::Instance(world())) scenes->ChangeScene("Settings", false);
}

// Each part is applied separately, so a missing car or podium does not stop the rest.
void Controller::SetCarModel(CarConfiguration& carConfiguration, const CarFamily& carFamily) {
  if (velora::CarController* car = _carController.get()) car->SetCarConfiguration(carConfiguration);
  if (engine::GameObject* car = _car.get()) car->transform().setLocalScale(engine::Vec3(carFamily.MenuObjectScale));
  // Multiplies the scale captured in awake, not the current one, so changes do not build up: a
  // factor of 2 followed by 1.5 ends at 1.5 times the default, not 3.
  if (engine::GameObject* p = podium.get()) p->transform().setLocalScale(podiumDefaultScale * carFamily.MenuPodiumScale);
}

engine::Quat Controller::GetCarViewRotation() const {
  engine::GameObject* car = _car.get();
  return car ? car->transform().rotation() : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void Controller::SetCarViewRotation(const engine::Quat& rotation) {
  if (engine::GameObject* car = _car.get()) car->transform().setRotation(rotation);
}

ICarController* Controller::CarController() const { return _carController.get(); }

engine::Transform* Controller::Car() const {
  engine::GameObject* car = _car.get();
  return car ? &car->transform() : nullptr;
}

} // namespace velora::VeloraMenuUI
