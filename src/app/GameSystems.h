#pragma once
// The world module that owns the game's systems: the one persistent "Systems"
// object, made from its template on the first read of any system's Instance, and
// the table of started systems, one slot per system type. The module made last is
// the bound one that the static Instance reads; tests bind the world they run.
#include "app/IGameSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldModule.h"

#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace velora {

struct ObjectTemplate;

namespace detail {
std::size_t NextSystemSlot();
template <class T>
std::size_t SystemSlot() {
  static const std::size_t slot = NextSystemSlot();
  return slot;
}
} // namespace detail

class GameSystems : public engine::WorldModule {
public:
  static constexpr const char* systemPrefabName = "Systems";

  /// Binds itself.
  explicit GameSystems(engine::World& world);
  ~GameSystems() override;
  GameSystems(const GameSystems&) = delete;
  GameSystems& operator=(const GameSystems&) = delete;

  /// The bound module, or null.
  static GameSystems* Current() { return current_; }
  void Bind() { current_ = this; }
  engine::World& World() const { return _world; }

  /// The started system of type T; creates the Systems object on the first call.
  /// Null while the system is missing, inactive, not started yet, or gone.
  template <class T>
  T* Instance() {
    const std::size_t slot = detail::SystemSlot<T>();
    if (slot < _slots.size()) {
      if (engine::Component* c = _slots[slot].get()) return static_cast<T*>(c);
      if (_published[slot]) return nullptr; // started once, destroyed since: never made again
    }
    CreateSystems();
    return slot < _slots.size() ? static_cast<T*>(_slots[slot].get()) : nullptr;
  }

  /// Hands out a system once its start-up has succeeded.
  template <class T>
  void Publish(T& system) {
    Publish(detail::SystemSlot<T>(), system);
  }

  /// Makes the Systems object unless one exists (then warns).
  void CreateSystems();
  /// Destroys the Systems object (at the end of the frame) and forgets every
  /// system at once; the next Instance makes everything afresh.
  void TearDown();
  engine::GameObject* SystemsObject() const { return _systemsObject.get(); }

private:
  void Publish(std::size_t slot, engine::Component& system);
  bool DoesSystemObjectExist() const;
  const ObjectTemplate* GetSystemPrefab();
  void CreateSystemsFromTemplate();

  static GameSystems* current_;
  engine::World& _world;
  std::vector<engine::Handle<engine::Component>> _slots;
  std::vector<bool> _published;
  engine::Handle<engine::GameObject> _systemsObject;
  bool _prefabMissingLogged = false;
};

} // namespace velora
