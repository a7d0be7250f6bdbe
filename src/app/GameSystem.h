#pragma once
// Base of every game system: a component on a child of the persistent "Systems"
// object, reached from anywhere through the static Instance. A system is handed
// out only once its start-up has returned normally.
#include "app/GameSystems.h"
#include "app/IGameSystem.h"
#include "Utils/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <exception>
#include <string>

namespace velora {

template <class T>
class GameSystem : public engine::Component, public IGameSystem {
public:
  static constexpr const char* systemPrefabName = GameSystems::systemPrefabName;

  /// The started system of the bound world's Systems object, or null.
  static T* Instance() {
    GameSystems* systems = GameSystems::Current();
    return systems ? systems->Instance<T>() : nullptr;
  }
  /// The same for a given world (components use their own world).
  static T* Instance(engine::World& world) {
    GameSystems* systems = world.findModule<GameSystems>();
    return systems ? systems->Instance<T>() : nullptr;
  }
  /// For start-up code that needs another system: throws MissingSystemError when it
  /// has not started, which fails this start-up so that it is tried again.
  static T& Require(engine::World& world) {
    if (T* t = Instance(world)) return *t;
    throw MissingSystemError(SimpleTypeName<T>() + " has not started");
  }

  bool Exists() const override { return instantiated; }
  void OnInstantiation() override {
    try {
      _startFailure.clear();
      AwakeSystem();
      instantiated = true;
      if (GameSystems* systems = world().template findModule<GameSystems>())
        systems->Publish(static_cast<T&>(*this));
    } catch (const std::exception& e) {
      _startFailure = e.what();
    }
  }
  std::string Describe() const override {
    return gameObject().name() + " (" + DemangledName(typeid(T)) + ")";
  }
  const std::string& StartFailure() const override { return _startFailure; }

protected:
  GameSystem() = default;
  /// The system's start-up; it may run again in full after a failure.
  virtual void AwakeSystem() {}

  bool instantiated = false;

private:
  std::string _startFailure;
};

} // namespace velora
