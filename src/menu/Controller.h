#pragma once
// The menu's one point of contact with the player's inventory and the scene
// manager: the showroom and the stage list ask it what is owned or affordable,
// buy, select and start through it. It also holds the real car standing on the
// podium, plays the purchase and start sounds and fires the purchase effects.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class ParticleSystem;
namespace ui {
class UIParticles;
}
} // namespace engine

namespace velora {

class CarConfiguration;
class CarController;
class CarFamily;
class ICarController;
class StageConfig;

namespace VeloraMenuUI {

class CarView;

struct ControllerSettings {
  /// Played together when a car is bought.
  std::vector<engine::Handle<engine::ParticleSystem>> _carPurchaseParticles;
  /// Played on every purchase, car or stage.
  engine::Handle<engine::ui::UIParticles> _genericPurchaseParticles;
  engine::Handle<CarView> _carView;
  engine::Handle<engine::GameObject> podium;
};

class Controller : public engine::WithSettings<engine::Component, ControllerSettings> {
public:
  /// The podium's local scale as found at creation.
  engine::Vec3 podiumDefaultScale{1.0f};

  void awake() override;
  void start() override;

  // Queries.
  /// Every family by ascending cost; equal costs keep the configured order.
  std::vector<CarFamily*> GetAllCarGroups() const;
  CarFamily* GetSelectedCarFamily() const;
  CarConfiguration* GetSelectedCar() const;
  int GetCoins() const;
  bool OwnsCar(const CarFamily& car) const;
  bool IsCarOwned(const CarFamily& car) const { return OwnsCar(car); }
  bool CanAffordCar(const CarFamily& car) const;
  /// One entry per colour variant, each that variant's swatches.
  std::vector<std::vector<engine::Vec4>> GetCarColors(const CarFamily& car) const;
  int GetCarColorIndex(const CarFamily& car) const;
  bool OwnsStage(std::string_view stageName) const;
  /// Never below 0.
  int GetHighScore(std::string_view stageName) const;
  /// The selected car and the car the showroom shows are both owned.
  bool OwnsCurrentCar() const;
  bool CanStartStage() const;
  bool CanStartStage(std::string_view stageName) const;
  bool CanBuyStage(const StageConfig& stage) const;

  // Actions.
  bool TrySelectedCar(CarFamily& car);
  void SetCarColor(const CarFamily& car, int colorIndex);
  void TryBuyCar(CarFamily& car, std::function<void()> onPurchase);
  bool TryBuyStage(const StageConfig& stage);
  /// Starts the stage whose apiName (and scene) this is.
  void SetScene(std::string_view name);
  void LoadSettings();
  void SetCarModel(CarConfiguration& carConfiguration, const CarFamily& carFamily);
  engine::Quat GetCarViewRotation() const;
  void SetCarViewRotation(const engine::Quat& rotation);

  ICarController* CarController() const;
  engine::Transform* Car() const;

private:
  engine::Handle<engine::GameObject> _car;
  engine::Handle<velora::CarController> _carController;
  CarFamily* _carForPurchase = nullptr;
  std::function<void()> _onCarPurchase;
};

} // namespace VeloraMenuUI
} // namespace velora
