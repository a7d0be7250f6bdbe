/*
 * Builds the Systems object from its template and starts the systems on its children in repeated
 * passes, so their order in the tree need not match their dependencies. A system that starts
 * publishes itself into a slot table, from which Instance reads it. The table holds handles, so a
 * destroyed system reads as null.
 */
#include "app/GameSystems.h"

#include "app/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <atomic>

namespace velora {

namespace detail {
std::size_t NextSystemSlot() {
  // Slots are numbered across the whole program, not per module; the atomic counter keeps two
  // types from drawing the same number on different threads.
  static std::atomic<std::size_t> next{0};
  return next++;
}
} // namespace detail

GameSystems* GameSystems::current_ = nullptr;

GameSystems::GameSystems(engine::World& world) : _world(world) { Bind(); }

GameSystems::~GameSystems() {
  // Another module may have been bound since, and its binding must survive this one's end.
  if (current_ == this) current_ = nullptr;
}

void GameSystems::Publish(std::size_t slot, engine::Component& system) {
  // Both tables grow together, because Instance checks only the size of _slots before it reads
  // either.
  if (_slots.size() <= slot) {
    _slots.resize(slot + 1);
    _published.resize(slot + 1, false);
  }
  _slots[slot] = &system;
  _published[slot] = true;
}

bool GameSystems::DoesSystemObjectExist() const {
  return _systemsObject || _world.find(systemPrefabName) != nullptr;
}

void GameSystems::CreateSystems() {
  if (DoesSystemObjectExist()) {
    engine::log::warning("Systems object already exists, not creating new");
    return;
  }
  CreateSystemsFromTemplate();
}

const ObjectTemplate* GameSystems::GetSystemPrefab() {
  for (const ObjectTemplate* t : _world.resources().loadAll<ObjectTemplate>(""))
    if (t->root && t->root->name() == systemPrefabName) return t;
  if (!_prefabMissingLogged) engine::log::error(std::string("Could not find prefab: ") + systemPrefabName);
  // Each Instance call for an unpublished system may come back here, so the error is logged once
  // until TearDown.
  _prefabMissingLogged = true;
  return nullptr;
}

void GameSystems::CreateSystemsFromTemplate() {
  if (DoesSystemObjectExist()) return;
  const ObjectTemplate* prefab = GetSystemPrefab();
  if (!prefab) return;
  engine::GameObject& systems = _world.instantiate(*prefab->root);
  systems.setName(systemPrefabName);
  // Recorded before anything wakes: an Instance call made during start-up then finds the object
  // and does not build a second one.
  _systemsObject = systems;
  // The template is kept inactive; its copy wakes here (DontDestroyOnLoad runs now).
  systems.setActive(true);
  if (!systems.activeInHierarchy()) {
    engine::log::error("GameSystems: the Systems object cannot start while a scene is being built");
    return;
  }

  struct Entry {
    engine::Handle<engine::GameObject> child;
    IGameSystem* system;
    engine::Handle<engine::Component> component;
  };
  // Handles are kept beside the raw pointer because one system's start-up may destroy or
  // deactivate another; active() checks them before the pointer is used.
  std::vector<Entry> entries;
  for (engine::Transform* t : systems.transform().children()) {
    engine::GameObject& child = t->gameObject();
    for (const auto& c : child.components())
      if (auto* s = dynamic_cast<IGameSystem*>(c.get())) {
        entries.push_back({child, s, c.get()});
        break;
      }
  }
  auto active = [](const Entry& e) { return e.child && e.component && e.child->activeInHierarchy(); };
  std::size_t n = 0;
  for (const Entry& e : entries) n += active(e);

  std::size_t started = 0;
  // If C needs B and B needs A, and they are listed C, B, A, the first pass starts A, the second B
  // and the third C. So n passes are enough for any chain of n systems, and a cycle ends in the
  // errors below.
  for (std::size_t pass = 0; pass < n; ++pass)
    for (const Entry& e : entries) {
      if (!active(e) || e.system->Exists()) continue;
      e.system->OnInstantiation();
      if (e.system->Exists() && ++started == n) return;
    }
  for (const Entry& e : entries)
    if (active(e) && !e.system->Exists()) {
      engine::log::error("Could not instantiate all Systems. " + e.system->Describe() + " failed");
      if (!e.system->StartFailure().empty()) engine::log::error("  because: " + e.system->StartFailure());
    }
}

void GameSystems::TearDown() {
  if (engine::GameObject* o = _systemsObject.get()) _world.destroy(*o);
  _systemsObject.reset();
  _slots.clear();
  _published.clear();
  _prefabMissingLogged = false;
}

} // namespace velora
