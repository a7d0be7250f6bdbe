/*
 * Creates, copies, wakes, updates and destroys trees of game objects, and drives their callbacks,
 * coroutines, delayed calls and scene changes frame by frame. A new object is linked first and
 * registered afterwards; registration passes activity down the tree and puts woken components on
 * the lists that frame walks. Callbacks can re-enter this code, so removals leave null slots in
 * those lists and flags are set before the callback they guard. Requests to destroy or to change
 * scenes are queued: scene changes run at the start of a frame, destruction near its end, just
 * before the lists are compacted.
 */
#include "engine/core/World.h"

#include "engine/core/FrameProfiler.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace engine {
namespace {
// Installed in a routine's promise by startRoutine. The three clocks match the ones runRoutines
// compares p.until with; the other waits are not timed and read 0.
double routineClock(WaitKind kind, void* ctx) {
  const Time& t = static_cast<World*>(ctx)->time();
  switch (kind) {
    case WaitKind::scaledSeconds: return t.time();
    case WaitKind::unscaledSeconds: return t.unscaledTime();
    case WaitKind::frame: return static_cast<double>(t.frameCount());
    default: return 0.0;
  }
}

using ProfileClock = std::chrono::steady_clock;

// Walks by index because a callback may append to the list and make it reallocate. Removal only
// nulls a slot, so the positions still to come stay valid during the walk.
template <class Fn>
void dispatch(std::vector<Component*>& list, Fn fn, FrameProfiler* profiler = nullptr,
              FrameProfiler::Phase phase = FrameProfiler::Phase::update) {
  // New components join at the back and wait for the next pass.
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (!c || c->isActiveAndEnabled() == false) continue;
    if (!profiler) {
      fn(*c);
      continue;
    }
    // Read before the call, so the component isn't touched again once its callback has run.
    const ComponentType* type = c->type();
    const auto t0 = ProfileClock::now();
    fn(*c);
    profiler->add(phase, type, std::chrono::duration<double>(ProfileClock::now() - t0).count());
  }
}

/// Times a phase of the frame when a profiler is installed.
class PhaseTimer {
public:
  PhaseTimer(FrameProfiler* profiler, FrameProfiler::Phase phase) : profiler_(profiler), phase_(phase) {
    if (profiler_) t0_ = ProfileClock::now();
  }
  ~PhaseTimer() {
    // A null type charges the time to the phase as a whole, not to one component type.
    if (profiler_) profiler_->add(phase_, nullptr, std::chrono::duration<double>(ProfileClock::now() - t0_).count());
  }
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
  FrameProfiler* profiler_;
  FrameProfiler::Phase phase_;
  ProfileClock::time_point t0_{};
};
} // namespace

World::World() = default;

// Takes the world down while its parts can still reach each other: objects with their callbacks,
// then coroutine frames and delayed calls, then modules, the last added first.
World::~World() {
  tearingDown_ = true;
  sceneOps_.clear();
  // Roots first, in creation order, with their callbacks, so modules see components
  // go; the persistent scene's objects last, since the scenes' teardown may still
  // reach them (game systems).
  auto nextRoot = [this](bool persistent) -> GameObject* {
    for (auto& o : objects_)
      if (o && !o->transform_.parent() && (o->scene_ == persistent_) == persistent) return o.get();
    return nullptr;
  };
  // Counts again after each root, so objects that a teardown callback creates are destroyed too.
  // The search restarts from the front because destroyNow may compact the table.
  while (objectCount() > 0) {
    GameObject* root = nextRoot(false);
    if (!root) root = nextRoot(true);
    if (!root) break; // every object has a parent: impossible for a tree
    destroyNow(*root);
  }
  // A coroutine handle doesn't own its frame, so clearing the vector alone would leak the
  // suspended ones.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  invokes_.clear();
  while (!modules_.empty()) modules_.pop_back();
}

// ---------------------------------------------------------------- objects

GameObject& World::newObject(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // freeObject finds the slot through this index instead of searching, so it must change whenever
  // the object moves in the table.
  o.tableIndex_ = objects_.size() - 1;
  o.scene_ = &ensureScene();
  return o;
}

// Sets both ends of the link, the child's parent and the parent's child list. It runs before
// registerTree, which reads the parent for the scene and the active state.
void World::attachUnregistered(GameObject& o, Transform* parent) {
  if (!parent) return;
  o.transform_.parent_ = parent;
  parent->children_.push_back(&o.transform_);
  o.transform_.carryWatched(1);
  o.transform_.markDirty();
}

GameObject& World::createObject(std::string name, Transform* parent) {
  GameObject& o = newObject(std::move(name));
  attachUnregistered(o, parent);
  registerTree(o);
  return o;
}

// Builds the copy unregistered, so refreshActive ignores it and nothing wakes yet. Components are
// only created here; the pairs in copies let copyOf assign their settings once the whole tree
// exists.
GameObject& World::copyTree(const GameObject& original, ObjectRemap& remap,
                            std::vector<std::pair<const Component*, Component*>>& copies) {
  GameObject& copy = newObject(original.name());
  copy.setTag(original.tag());
  copy.setLayer(original.layer());
  copy.setActive(original.activeSelf());
  const Transform& ot = original.transform();
  copy.transform().setLocalPosition(ot.localPosition());
  copy.transform().setLocalRotation(ot.localRotation());
  copy.transform().setLocalScale(ot.localScale());
  remap.add(original, copy);
  for (auto& c : original.components()) {
    // A component already due for destruction gets neither a copy nor an entry in the remap.
    if (c->destroyRequested()) continue;
    const ComponentType& type = *c->type();
    std::unique_ptr<Component> cl = type.create();
    copies.push_back({c.get(), cl.get()});
    remap.add(*c, *cl);
    copy.attach(std::move(cl), &type);
  }
  for (Transform* child : ot.children()) {
    GameObject& cc = copyTree(child->gameObject(), remap, copies);
    cc.transform().setParent(&copy.transform(), false);
  }
  return copy;
}

GameObject& World::copyOf(const GameObject& original) {
  // Every object and component of the copy exists before any settings are
  // assigned, so a handle to any of them, wherever it sits, finds its copy.
  ObjectRemap remap;
  std::vector<std::pair<const Component*, Component*>> copies;
  GameObject& root = copyTree(original, remap, copies);
  remap.seal();
  // Stays open to the end of the function, so each copySettings call below runs inside it, with
  // the complete remap.
  HandleCopyObserver::Scope redirect(remap);
  for (auto& [from, to] : copies) to->type()->copySettings(*to, *from);
  return root;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
  GameObject& root = copyOf(original);
  attachUnregistered(root, parent);
  registerTree(root);
  return root;
}

GameObject& World::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  // Placed before registering so creation callbacks see the final pose.
  GameObject& root = copyOf(original);
  // Linked first, so the pose is set with the parent already in place.
  attachUnregistered(root, parent);
  root.transform_.setPositionAndRotation(position, rotation);
  registerTree(root);
  return root;
}


// Gives the tree its parent's scene, whatever scene newObject chose, and then wakes it. The queue
// used during a build holds handles, and processSceneOps checks them before use.
void World::registerTree(GameObject& root) {
  if (Transform* p = root.transform_.parent()) setSceneOfTree(root, p->gameObject().scene_);
  if (buildingScene_ && !tearingDown_) {
    // While a scene is built, objects wake together once the builder is done.
    pendingRegistration_.push_back(Handle<GameObject>(root));
    return;
  }
  // The whole tree is marked before any callback, since refreshActive stops at an unregistered
  // object and would leave the children asleep.
  markRegistered(root);
  refreshActive(root);
}

void World::markRegistered(GameObject& o) {
  o.registered_ = true;
  for (Transform* c : o.transform_.children()) markRegistered(c->gameObject());
}

// Works from the top down, as each child reads its parent's fresh flag: under a parent with
// activeSelf_ false, a child with activeSelf_ true still ends up inactive. Callbacks are left to
// wakeTree.
void World::markActiveSilently(GameObject& o) {
  bool parentActive = !o.transform_.parent() || o.transform_.parent()->gameObject().activeInHierarchy_;
  o.activeInHierarchy_ = o.activeSelf_ && parentActive;
  for (Transform* c : o.transform_.children()) markActiveSilently(c->gameObject());
}

// Raises the callbacks for flags that markActiveSilently has already set; refreshActive would see
// no change and raise none. The component count is read again each time, so one added by an awake
// is woken in the same walk.
void World::wakeTree(GameObject& o) {
  if (!o.activeInHierarchy_ || o.destroyRequested_) return;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    componentBecameActive(*o.components_[i]);
    // A callback switched the object off. The components and children not reached yet wake at the
    // next activation, through refreshActive.
    if (!o.activeInHierarchy_) return;
  }
  std::vector<Transform*> children = o.transform_.children();
  for (Transform* c : children) wakeTree(c->gameObject());
}

void World::setSceneOfTree(GameObject& root, Scene* scene) {
  root.scene_ = scene;
  for (Transform* c : root.transform_.children()) setSceneOfTree(c->gameObject(), scene);
}

// Recomputes the effective state as own flag and parent's state, and raises callbacks only on a
// change. The children are visited even without one, and each makes the same comparison for
// itself.
void World::refreshActive(GameObject& o) {
  if (!o.registered_) return;
  bool parentActive = true;
  if (Transform* p = o.transform_.parent()) parentActive = p->gameObject().activeInHierarchy_;
  bool now = o.activeSelf_ && parentActive;
  if (now != o.activeInHierarchy_) {
    // Set before the callbacks, so they and any nested refreshActive see the new state.
    o.activeInHierarchy_ = now;
    // Callbacks may add components or children: walk by index over what exists now.
    for (std::size_t i = 0, n = o.components_.size(); i < n && i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (now) componentBecameActive(c);
      else componentBecameInactive(c);
      // The nested call that flipped it has already walked the components and children with the
      // newer state, so going on here would raise stale callbacks.
      if (o.activeInHierarchy_ != now) return; // a callback flipped the object back
    }
  }
  // Over a copy of the list, as a callback may add or move children; kept on the
  // stack for the few children most objects have, so showing a sign allocates nothing.
  const std::vector<Transform*>& list = o.transform_.children();
  constexpr std::size_t kOnStack = 16;
  if (list.size() <= kOnStack) {
    std::array<Transform*, kOnStack> children;
    const std::size_t n = list.size();
    std::copy(list.begin(), list.end(), children.begin());
    for (std::size_t i = 0; i < n; ++i) refreshActive(children[i]->gameObject());
    return;
  }
  std::vector<Transform*> children = list;
  for (Transform* c : children) refreshActive(c->gameObject());
}

// Can be called again at any time, as each step has its own flag: awake once in a lifetime,
// onEnable once per enabled spell, start queued until it has run. Awake doesn't need the component
// to be enabled, only its object to be active.
void World::componentBecameActive(Component& c) {
  if (c.destroyRequested_) return;
  if (!c.awoken_) {
    // Set before the call, so an awake that toggles its own component doesn't run a second time.
    c.awoken_ = true;
    addToLists(c);
    c.awake();
  }
  // All conditions are tested here, after awake, because awake may have disabled or destroyed the
  // component or switched its object off.
  if (c.enabled_ && !c.enableRaised_ && c.owner_->activeInHierarchy_ && !c.destroyRequested_) {
    c.enableRaised_ = true;
    c.onEnable();
  }
  if (c.enabled_ && !c.started_ && !c.inStartQueue_ && (c.callbacks() & kCallbackStart)) {
    c.inStartQueue_ = true;
    startQueue_.push_back(&c);
  }
}

// Switching an object off also stops its components' routines. Delayed calls stay queued and still
// fire; only tearDown drops them.
void World::componentBecameInactive(Component& c) {
  if (c.enableRaised_) {
    c.enableRaised_ = false;
    c.onDisable();
  }
  stopRoutines(c);
}

// Does nothing under an inactive object, where the next activation reads enabled_ anyway.
// Disabling a component alone raises onDisable but, unlike switching its object off, leaves its
// routines running.
void World::componentEnabledChanged(Component& c) {
  if (!c.owner_->activeInHierarchy_) return;
  if (c.enabled_) componentBecameActive(c);
  else if (c.enableRaised_) {
    c.enableRaised_ = false;
    c.onDisable();
  }
}

// Runs once per component, just before its awake, so callbacks go in waking order. A disabled
// component keeps its place and is skipped by dispatch.
void World::addToLists(Component& c) {
  std::uint32_t m = c.callbacks();
  c.listed_ = true;
  if (m & kCallbackVisibility) ++visibilityListeners_;
  if (m & kCallbackUpdate) updateList_.push_back(&c);
  if (m & kCallbackLateUpdate) lateUpdateList_.push_back(&c);
  if (m & kCallbackPhysicsStep) physicsList_.push_back(&c);
  if (m & kCallbackFocus) focusList_.push_back(&c);
}

// Nulls the slots instead of erasing them, as dispatch or runStartQueue may be walking the same
// list. listed_ keeps the visibility count right for a component that never woke and so was never
// counted.
void World::removeFromLists(Component& c) {
  auto drop = [&c](std::vector<Component*>& list) {
    for (auto& p : list)
      if (p == &c) p = nullptr;
  };
  std::uint32_t m = c.callbacks();
  if (c.listed_ && (m & kCallbackVisibility)) --visibilityListeners_;
  c.listed_ = false;
  if (m & kCallbackUpdate) drop(updateList_);
  if (m & kCallbackLateUpdate) drop(lateUpdateList_);
  if (m & kCallbackPhysicsStep) drop(physicsList_);
  if (m & kCallbackFocus) drop(focusList_);
  if (c.inStartQueue_) drop(startQueue_);
  c.inStartQueue_ = false;
  listsDirty_ = true;
}

// Erasing shifts the entries, so this may only run while no list is being walked; frame calls it
// after the last pass. The remaining components keep their order.
void World::compactLists() {
  if (!listsDirty_) return;
  auto isNull = [](Component* p) { return p == nullptr; };
  std::erase_if(updateList_, isNull);
  std::erase_if(lateUpdateList_, isNull);
  std::erase_if(physicsList_, isNull);
  std::erase_if(focusList_, isNull);
  std::erase_if(startQueue_, isNull);
  listsDirty_ = false;
}

// Marks the whole subtree at once, so the find functions skip it and wakeTree passes over it,
// while the memory stays until processDestroyQueue. Only the top is queued: a later request for a
// marked child returns early.
void World::destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  struct Mark {
    static void run(GameObject& o) {
      o.destroyRequested_ = true;
      for (Transform* c : o.transform_.children()) run(c->gameObject());
    }
  };
  Mark::run(object);
  destroyQueue_.push_back(&object);
}

void World::destroy(Component& c) {
  if (c.destroyRequested_) return;
  c.destroyRequested_ = true;
  componentDestroyQueue_.push_back(&c);
}

// Climbs to the root first, so calling this on a child moves the entire tree it belongs to,
// siblings included.
void World::dontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform_.root().gameObject();
  setSceneOfTree(root, &persistentScene());
}

// Destroys in two passes: callbacks over the whole tree, then the memory. Callers that loop over
// objects must collect handles first, as this may compact objects_.
void World::destroyNow(GameObject& root) {
  // Callbacks for the whole tree first, while every object is still alive.
  struct Walk {
    static void callbacks(World& w, GameObject& o) {
      o.destroyRequested_ = true;
      // The size is read again each time, so a component added by a teardown callback is torn down
      // as well.
      for (std::size_t i = 0; i < o.components_.size(); ++i) w.tearDown(*o.components_[i]);
      std::vector<Transform*> children = o.transform_.children();
      for (Transform* t : children) callbacks(w, t->gameObject());
    }
  };
  Walk::callbacks(*this, root);
  // Without this the surviving parent would keep a pointer to a freed child.
  root.transform_.detachFromParent();
  freeObject(root);
  // The size includes the empty entries: with 100 entries, 50 freed leave the table alone (100 >
  // 100 fails) and the 51st compacts it to 49.
  if (freedEntries_ * 2 > objects_.size()) compactObjects();
}

// Frees the children first, cutting each link on both sides so that neither end points at freed
// memory.
void World::freeObject(GameObject& o) {
  while (!o.transform_.children_.empty()) {
    Transform* c = o.transform_.children_.back();
    c->parent_ = nullptr;
    o.transform_.children_.pop_back();
    freeObject(c->gameObject());
  }
  VELORA_ASSERT(o.tableIndex_ < objects_.size() && objects_[o.tableIndex_].get() == &o,
                "an object's table index does not hold it");
  // o is gone after this line. The slot stays empty, so the indices of the other objects remain
  // right.
  objects_[o.tableIndex_].reset();
  ++freedEntries_;
}

// Each survivor must get its new index, or freeObject would look in the wrong slot.
void World::compactObjects() {
  std::erase_if(objects_, [](const auto& p) { return p == nullptr; });
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->tableIndex_ = i;
  freedEntries_ = 0;
}

// Pairs the callbacks: onDisable only if onEnable was raised, onDestroy only after an awake and
// once.
void World::tearDown(Component& c) {
  if (c.enableRaised_) {
    c.enableRaised_ = false;
    c.onDisable();
  }
  if (c.awoken_ && !c.destroyed_) {
    c.destroyed_ = true;
    c.onDestroy();
  }
  // The clean-up follows the callbacks, so a routine or delayed call that onDisable or onDestroy
  // sets up is dropped too.
  removeFromLists(c);
  stopRoutines(c);
  cancelInvokes(c);
}

// Looks the component up after its callbacks, which may have changed the list. The erase frees c,
// so callers must not use it afterwards.
void World::destroyComponentNow(Component& c) {
  tearDown(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Each round takes components before objects. The queues are emptied before the callbacks run, so
// new requests form the next round instead of changing the vector being walked.
void World::processDestroyQueue() {
  // onDestroy may ask for more destruction; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Handle<Component>> comps;
    for (Component* c : componentDestroyQueue_) comps.emplace_back(c);
    componentDestroyQueue_.clear();
    for (auto& h : comps)
      if (Component* c = h.get()) destroyComponentNow(*c);

    // An object may already have gone with another tree by its turn; its handle then gives null
    // and it is skipped.
    std::vector<Handle<GameObject>> objs;
    for (GameObject* o : destroyQueue_) objs.emplace_back(o);
    destroyQueue_.clear();
    for (auto& h : objs)
      if (GameObject* o = h.get()) destroyNow(*o);
  }
}

// Searches in creation order, so the oldest of several active objects with the same name wins.
GameObject* World::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && !o->destroyRequested_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- scenes

Scene& World::ensureScene() {
  // The scene being built comes first, so an additive load puts its objects in the new scene while
  // another one is active.
  if (buildingScene_) return *buildingScene_;
  if (activeScene_) return *activeScene_;
  scenes_.push_back(std::make_unique<Scene>("Untitled", nextSceneId_++));
  activeScene_ = scenes_.back().get();
  return *activeScene_;
}

// Made on first use. Its flag keeps it out of loadedScenes and findScene, and so out of reach of
// unload requests and single loads.
Scene& World::persistentScene() {
  if (!persistent_) {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", nextSceneId_++));
    persistent_ = scenes_.back().get();
    persistent_->persistent_ = true;
  }
  return *persistent_;
}

// Only checks the name and queues the load. The registry's own spelling is stored, and
// processSceneOps looks it up again.
bool World::loadScene(std::string_view name, LoadMode mode) {
  const SceneRegistry::Entry* e = registry_.find(name);
  if (!e) {
    log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not a registered scene");
    return false;
  }
  sceneOps_.push_back({true, e->name, mode});
  return true;
}

bool World::unloadSceneAsync(std::string_view name) {
  Scene* s = findScene(name);
  if (!s) {
    log::error("Cannot unload scene '" + std::string(name) + "': it is not loaded");
    return false;
  }
  // Hides the scene from findScene and lets processSceneOps recognise it. With two scenes of one
  // name loaded, two requests mark one each and a third logs the error.
  s->unloading_ = true;
  sceneOps_.push_back({false, s->name(), LoadMode::single});
  return true;
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (!s->persistent_) out.push_back(s.get());
  return out;
}

Scene* World::findScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (!s->persistent_ && !s->unloading_ && equalsIgnoreCase(s->name(), name)) return s.get();
  return nullptr;
}

void World::processSceneOps() {
  if (sceneOps_.empty()) return;
  std::vector<SceneOp> ops;
  // Taken out as a batch, so loads and unloads that the callbacks below request wait for the next
  // frame.
  ops.swap(sceneOps_);
  // Collects the roots before destroying any, because destroyNow may compact the table being
  // walked.
  auto destroySceneObjects = [this](Scene* s) {
    std::vector<Handle<GameObject>> roots;
    for (auto& o : objects_)
      if (o && o->scene_ == s && !o->transform_.parent()) roots.emplace_back(o.get());
    for (auto& h : roots)
      if (GameObject* o = h.get()) destroyNow(*o);
  };
  for (auto& op : ops) {
    if (op.load) {
      const SceneRegistry::Entry* e = registry_.find(op.name);
      if (!e) continue;
      Scene* previous = activeScene_;
      if (op.mode == LoadMode::single) {
        std::vector<std::unique_ptr<Scene>> gone;
        for (auto& s : scenes_)
          if (!s->persistent_) destroySceneObjects(s.get());
        for (auto it = scenes_.begin(); it != scenes_.end();) {
          if ((*it)->persistent_) {
            ++it;
          } else {
            gone.push_back(std::move(*it));
            it = scenes_.erase(it);
          }
        }
        activeScene_ = nullptr;
        // gone keeps each Scene alive for its listeners, although the world no longer lists it and
        // has no active scene at this point.
        for (auto& s : gone) sceneUnloaded.invoke(*s);
      }
      scenes_.push_back(std::make_unique<Scene>(e->name, nextSceneId_++));
      Scene& scene = *scenes_.back();
      // An additive load becomes active only when no scene is. Otherwise the current one stays,
      // and only sceneLoaded is raised below.
      if (op.mode == LoadMode::single || !activeScene_) activeScene_ = &scene;
      // While this is set, ensureScene returns the new scene and registerTree queues objects
      // instead of waking them.
      buildingScene_ = &scene;
      e->build(*this);
      // Cleared before anything wakes, so objects created by an awake register at once instead of
      // joining a queue nobody reads.
      buildingScene_ = nullptr;
      // Every object of the scene exists before the first creation callback runs.
      std::vector<Handle<GameObject>> pending;
      pending.swap(pendingRegistration_);
      std::vector<GameObject*> tops;
      // Climbs from each queued object to its highest unregistered ancestor and registers that
      // tree as a whole. If B is made first and then put under A, B leads to A, and A is skipped
      // at its own turn.
      for (auto& h : pending) {
        GameObject* o = h.get();
        if (!o || o->registered_) continue;
        GameObject* top = o;
        while (top->transform_.parent() && !top->transform_.parent()->gameObject().registered_)
          top = &top->transform_.parent()->gameObject();
        markRegistered(*top);
        markActiveSilently(*top);
        tops.push_back(top);
      }
      std::vector<Handle<GameObject>> topHandles(tops.begin(), tops.end());
      // By now the flags of all the trees are set, so the first awake can already find objects
      // whose own awake is still to come.
      for (auto& h : topHandles)
        if (GameObject* top = h.get()) wakeTree(*top);
      if (activeScene_ == &scene && previous != &scene) activeSceneChanged.invoke(previous, scene);
      sceneLoaded.invoke(scene, op.mode);
    } else {
      Scene* s = nullptr;
      for (auto& sc : scenes_)
        if (!sc->persistent_ && sc->name() == op.name && sc->unloading_) s = sc.get();
      if (!s) continue;
      destroySceneObjects(s);
      // Keeps the scene alive past its removal from the list, for the sceneUnloaded event.
      std::unique_ptr<Scene> owned;
      for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == s) {
          owned = std::move(*it);
          scenes_.erase(it);
          break;
        }
      if (activeScene_ == s) {
        activeScene_ = nullptr;
        // There is no break, so the last scene left in the list becomes active. With none left it
        // stays null, and ensureScene makes one when needed.
        for (auto& sc : scenes_)
          if (!sc->persistent_) activeScene_ = sc.get();
      }
      sceneUnloaded.invoke(*owned);
    }
  }
}

// ---------------------------------------------------------------- frame

void World::frame(float realDeltaTime) {
  const auto frameStart = profiler_ ? ProfileClock::now() : ProfileClock::time_point{};
  processSceneOps();

  // After a long stall the clocks advance by no more than the maximum, while realDeltaTime_ keeps
  // the true length. A negative length counts as 0 in both.
  float unscaled = std::clamp(realDeltaTime, 0.0f, Time::kMaximumDeltaTime);
  time_.realDeltaTime_ = realDeltaTime > 0.0f ? realDeltaTime : 0.0f;
  time_.unscaledDeltaTime_ = unscaled;
  // Scaled time drives physics, update and delayed calls: a time scale of 0 holds it still while
  // the unscaled clock runs on.
  time_.deltaTime_ = unscaled * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += unscaled;
  ++time_.frameCount_;
  if (inputBackend_) inputBackend_->sample(input_, time_.frameCount_, unscaled);
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->afterInput();

  time_.accumulator_ += time_.deltaTime_;
  int steps = 0;
  // Starting from 0, a frame 2.5 steps long runs two steps and carries half a step over. The 1e-6
  // lets a sum that rounding left just short of a step count as one; the tiny negative rest is set
  // to 0 after the loop. Time beyond 20 steps stays in the accumulator.
  while (time_.accumulator_ + 1e-6 >= Time::kFixedDeltaTime && steps < 20) {
    time_.accumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    time_.inPhysicsStep_ = true;
    dispatch(physicsList_, [](Component& c) { c.physicsStep(); }, profiler_, FrameProfiler::Phase::physicsStep);
    {
      PhaseTimer timer(profiler_, FrameProfiler::Phase::simulation);
      for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->stepSimulation(Time::kFixedDeltaTime);
      // A second loop, so all modules have finished the step before the first step event is handed
      // out.
      for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->dispatchStepEvents();
    }
    {
      PhaseTimer timer(profiler_, FrameProfiler::Phase::routines);
      runRoutines(WaitKind::physicsStep);
    }
    // Advances last, so the callbacks of a step see the time at which that step begins.
    time_.fixedTime_ += Time::kFixedDeltaTime;
    time_.inPhysicsStep_ = false;
  }
  if (time_.accumulator_ < 0) time_.accumulator_ = 0;

  runStartQueue();
  dispatch(
      updateList_, [](Component& c) {
        // A component enabled by an earlier update in this pass may already be on the list without
        // having started. It is skipped until the next frame's start queue has run it.
        if (!c.inStartQueue_) c.update();
      },
      profiler_, FrameProfiler::Phase::update);
  {
    PhaseTimer timer(profiler_, FrameProfiler::Phase::routines);
    runRoutines(WaitKind::frame);
  }
  dispatch(
      lateUpdateList_, [](Component& c) {
        // Components woken during the update pass are on this list already, so the same test holds
        // them back until they have started.
        if (!c.inStartQueue_) c.lateUpdate();
      },
      profiler_, FrameProfiler::Phase::lateUpdate);
  {
    PhaseTimer timer(profiler_, FrameProfiler::Phase::render);
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->render();
  }
  {
    PhaseTimer timer(profiler_, FrameProfiler::Phase::destruction);
    processDestroyQueue();
    compactLists();
  }
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].module->endOfFrame();
  if (profiler_) profiler_->addFrame(std::chrono::duration<double>(ProfileClock::now() - frameStart).count());
}

void World::runStartQueue() {
  // Components woken by a start callback start in the same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    if (!c->isActiveAndEnabled()) {
      // Waits for the next activation.
      c->inStartQueue_ = false;
      startQueue_[i] = nullptr;
      continue;
    }
    c->inStartQueue_ = false;
    // Set before the call, so a start that disables and re-enables its own component doesn't queue
    // itself again.
    c->started_ = true;
    startQueue_[i] = nullptr;
    c->start();
  }
  startQueue_.clear();
}

void World::setApplicationFocus(bool focused) {
  focused_ = focused;
  // focused_ is already set, so callbacks read the new state. Components that are inactive or
  // disabled are passed over and not told later.
  dispatch(focusList_, [focused](Component& c) { c.onApplicationFocus(focused); });
}

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Component& owner, Routine routine) {
  // From here on the coroutine frame belongs to this function, so each way out must destroy it or
  // leave it in routines_. An id of 0 means nothing was started, as real ids count from 1.
  auto h = routine.release();
  if (!h) return 0;
  if (!owner.owner_ || !owner.owner_->activeInHierarchy_ || owner.destroyRequested_) {
    log::warning("A routine cannot start on an inactive object: '" +
                 (owner.owner_ ? owner.owner_->name() : std::string("?")) + "'");
    h.destroy();
    return 0;
  }
  // Set before the first resume, because the routine may already wait on a clock during that run.
  h.promise().clock = &routineClock;
  h.promise().clockContext = this;
  RoutineId id = nextRoutineId_++;
  routines_.push_back({id, &owner, h});
  std::size_t index = routines_.size() - 1;
  // While an id is held here, stopRoutine only marks its entry, since a coroutine must not be
  // destroyed while it executes. The resume below runs the routine up to its first wait.
  running_ = id;
  h.resume();
  running_ = 0;
  // The vector may have grown during the resume; find the entry again.
  if (index >= routines_.size() || routines_[index].id != id) {
    for (index = 0; index < routines_.size() && routines_[index].id != id; ++index) {
    }
  }
  // The routine may finish or be stopped within its first run. Its id is still returned, and the
  // emptied entry stays until runRoutines erases it.
  if (index < routines_.size() && (h.done() || routines_[index].cancelled)) {
    h.destroy();
    routines_[index].handle = nullptr;
  }
  return id;
}

std::size_t World::routineCount() const {
  std::size_t n = 0;
  for (auto& r : routines_) n += r.handle && !r.cancelled;
  return n;
}

// Leaves the entry in place with a null handle, since runRoutines may be walking the vector. An
// unknown or finished id does nothing.
void World::stopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id && r.handle) {
      if (running_ == id) {
        r.cancelled = true; // destroyed once it suspends
      } else {
        r.handle.destroy();
        r.handle = nullptr;
      }
    }
}

void World::stopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner && r.handle) stopRoutine(r.id);
}

// Measured on the scaled clock: a delay of 0.5 asked for at 2.0 is stored as 2.5 and fires in the
// first frame whose time reaches that.
void World::invoke(Component& owner, std::function<void()> fn, float delay) {
  invokes_.push_back({&owner, time_.time_ + delay, std::move(fn)});
}

// Only clears the owner, because this may be called from inside a delayed call; runRoutines skips
// such entries and erases them after its loop.
void World::cancelInvokes(const Component& owner) {
  for (auto& i : invokes_)
    if (i.owner == &owner) i.owner = nullptr;
}

// Has two modes: physicsStep resumes only routines waiting for a step, any other phase handles all
// the other waits and then the delayed calls. The count is fixed at the start, so routines started
// meanwhile wait for the next pass.
void World::runRoutines(WaitKind phase) {
  for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.handle) continue;
    auto& p = e.handle.promise();
    bool due = false;
    if (phase == WaitKind::physicsStep) {
      due = p.wait == WaitKind::physicsStep;
    } else {
      switch (p.wait) {
        case WaitKind::none: due = true; break;
        case WaitKind::frame: due = time_.frameCount_ >= p.until; break;
        case WaitKind::scaledSeconds: due = time_.time_ >= p.until; break;
        case WaitKind::unscaledSeconds: due = time_.unscaledTime_ >= p.until; break;
        case WaitKind::predicate: due = !p.condition || p.condition(); break;
        case WaitKind::physicsStep: due = false; break;
      }
    }
    if (!due) continue;
    // Copied because the resume may start other routines and make the vector reallocate, which
    // would leave e dangling.
    auto h = e.handle;
    RoutineId id = e.id;
    p.wait = WaitKind::none;
    running_ = id;
    h.resume();
    running_ = 0;
    RoutineEntry& again = routines_[i]; // the vector may have grown
    if (again.handle && (h.done() || again.cancelled)) {
      h.destroy();
      again.handle = nullptr;
    }
  }
  // Entries are erased only here, after the walk, so indices hold while routines run.
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });

  if (phase != WaitKind::physicsStep && !invokes_.empty()) {
    for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
      if (!invokes_[i].owner || invokes_[i].at > time_.time_) continue;
      // Moved out and marked as done before the call, since fn may queue another call and make the
      // vector reallocate. A call queued this way lies past n and waits for the next frame, even
      // with a delay of 0.
      std::function<void()> fn = std::move(invokes_[i].fn);
      invokes_[i].owner = nullptr;
      fn();
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.owner; });
  }
}

} // namespace engine
