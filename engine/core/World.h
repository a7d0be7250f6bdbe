#pragma once
// The world: owns scene objects, scenes, clocks, routines and modules, and runs
// the frame in a fixed order:
//   1. pending scene loads and unloads
//   2. input sampling (then modules' afterInput: pointer events)
//   3. physics steps: physicsStep callbacks, simulation, contacts, routines
//      waiting for a step (at most 20 steps: the frame time is capped at 1/3 s)
//   4. start callbacks
//   5. update callbacks
//   6. routines and delayed calls that are due
//   7. lateUpdate callbacks
//   8. rendering (modules)
//   9. deferred destruction
#include "engine/core/Assert.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputState.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/WorldModule.h"

#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameProfiler;

class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  /// A new active object in the scene being built, else the active scene.
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  /// Copies an object tree; handles into the original tree are remapped into the copy.
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  /// Destroys the object and its children at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);
  /// Moves a root object's tree to the scene that is never unloaded.
  void dontDestroyOnLoad(GameObject& object);

  /// Active objects only.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    for (auto& o : objects_)
      if (o && o->activeInHierarchy_ && !o->destroyRequested_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o && o->activeInHierarchy_ && !o->destroyRequested_) o->getComponents<T>(out);
    return out;
  }
  std::size_t objectCount() const { return objects_.size() - freedEntries_; }
  /// Live components that declare the visibility callbacks (the renderer culls for them).
  std::size_t visibilityListenerCount() const { return visibilityListeners_; }

  // Scenes.
  SceneRegistry& sceneRegistry() { return registry_; }
  /// Takes effect at the start of the next frame; an unknown name logs an error.
  bool loadScene(std::string_view name, LoadMode mode = LoadMode::single);
  /// Completes at the start of the next frame.
  bool unloadSceneAsync(std::string_view name);
  std::vector<Scene*> loadedScenes() const;
  Scene* activeScene() const { return activeScene_; }
  Scene* findScene(std::string_view name) const;
  bool isLoadPending() const { return !sceneOps_.empty(); }
  Event<Scene&, LoadMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;
  /// Raised when an active scene replaces another.
  Event<Scene*, Scene&> activeSceneChanged;

  // Frame.
  /// Runs one frame of the given real length (seconds).
  void frame(float realDeltaTime);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  void setInputBackend(std::unique_ptr<InputBackend> backend) { inputBackend_ = std::move(backend); }
  InputBackend* inputBackend() const { return inputBackend_.get(); }
  /// Hands the back end over (to wrap it), leaving none.
  std::unique_ptr<InputBackend> takeInputBackend() { return std::move(inputBackend_); }
  /// Raises onApplicationFocus on every component that declares it.
  void setApplicationFocus(bool focused);
  bool applicationFocused() const { return focused_; }
  /// Asks the main loop to stop after this frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  Event<> quitting;

  /// Times the frame's phases and component types into `profiler` (null: stop).
  void setProfiler(FrameProfiler* profiler) { profiler_ = profiler; }

  Random& random() { return random_; }
  Resources& resources() { return resources_; }

  // Modules: the services a world offers (physics, rendering, audio, preferences...),
  // each added once, on purpose, at start-up.
  /// The module, or null when the world has none (for optional services).
  template <class M>
  M* findModule() const {
    for (auto& m : modules_)
      if (m.type == moduleTag<M>()) return static_cast<M*>(m.module.get());
    return nullptr;
  }
  /// Adds a service. A second module of the same type is a programmer error: it
  /// is refused (the first stays) and the one given is discarded.
  template <class M>
  M& addModule(std::unique_ptr<M> module) {
    VELORA_ASSERT(module != nullptr, "addModule needs a module");
    if (M* existing = findModule<M>()) {
      VELORA_ASSERT(false, "a world module of this type was added twice");
      return *existing;
    }
    M& ref = *module;
    modules_.push_back({moduleTag<M>(), std::move(module)});
    return ref;
  }
  /// A required service; asking for one the world was not given is a programmer error.
  template <class M>
  M& module() const {
    M* m = findModule<M>();
    VELORA_ASSERT(m != nullptr, "a required world module is missing (add it at start-up)");
    return *m;
  }

  // Routines (used through Component).
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(const Component& owner);
  void invoke(Component& owner, std::function<void()> fn, float delay);
  void cancelInvokes(const Component& owner);
  std::size_t routineCount() const;

private:
  friend class GameObject;
  friend class Component;
  struct RoutineEntry {
    RoutineId id;
    Component* owner;
    std::coroutine_handle<Routine::promise_type> handle;
    bool cancelled = false;
  };
  struct InvokeEntry {
    Component* owner;
    double at;
    std::function<void()> fn;
  };
  struct SceneOp {
    bool load;
    std::string name;
    LoadMode mode;
  };
  /// One address per module type: found by a pointer compare, where comparing
  /// type_info costs a string compare per module passed (asked several times a frame).
  template <class M>
  static const void* moduleTag() {
    static const char tag = 0;
    return &tag;
  }
  struct ModuleEntry {
    const void* type;
    std::unique_ptr<WorldModule> module;
  };

  GameObject& newObject(std::string name);
  GameObject& copyOf(const GameObject& original);
  /// Links a new, not yet registered object under a parent without callbacks.
  void attachUnregistered(GameObject& o, Transform* parent);
  GameObject& copyTree(const GameObject& original, ObjectRemap& remap,
                       std::vector<std::pair<const Component*, Component*>>& copies);
  void registerTree(GameObject& root);
  void markRegistered(GameObject& o);
  void markActiveSilently(GameObject& o);
  void wakeTree(GameObject& o);
  void refreshActive(GameObject& object);
  void componentBecameActive(Component& c);
  void componentBecameInactive(Component& c);
  void componentEnabledChanged(Component& c);
  void addToLists(Component& c);
  void removeFromLists(Component& c);
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& c);
  /// The callbacks and bookkeeping of a component that goes, alone or with its object.
  void tearDown(Component& c);
  void freeObject(GameObject& object);
  /// Drops the freed entries once they are half the table, keeping creation order.
  void compactObjects();
  void processSceneOps();
  void processDestroyQueue();
  void runStartQueue();
  void runRoutines(WaitKind phase);
  bool resume(RoutineEntry& e);
  Scene& ensureScene();
  Scene& persistentScene();
  void setSceneOfTree(GameObject& root, Scene* scene);
  void compactLists();

  /// In creation order; a freed object leaves an empty entry until the next compaction.
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::size_t freedEntries_ = 0;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  Scene* persistent_ = nullptr;
  int nextSceneId_ = 1;
  std::vector<SceneOp> sceneOps_;
  SceneRegistry registry_;

  std::vector<Component*> updateList_, lateUpdateList_, physicsList_, focusList_;
  std::vector<Component*> startQueue_;
  bool listsDirty_ = false;
  std::size_t visibilityListeners_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  RoutineId nextRoutineId_ = 1;
  RoutineId running_ = 0;
  std::vector<Handle<GameObject>> pendingRegistration_;

  Time time_;
  InputState input_;
  std::unique_ptr<InputBackend> inputBackend_;
  Random random_;
  Resources resources_;
  std::vector<ModuleEntry> modules_;
  FrameProfiler* profiler_ = nullptr;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

} // namespace engine
