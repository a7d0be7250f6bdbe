// The object model: callback order, deferred destruction, handles, copies.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/AssertThrows.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives a World through short frames of scripted length and checks what its objects, routines,
// scenes and modules do in them. Most tests share WorldFixture, which owns the world and points
// this global at its call log, so that Recorder components can write to it without being handed a
// reference. Changes asked for between frames, such as destroying an object or loading a scene,
// mostly take effect inside the next frame() call, so the tests check the state on both sides of
// that call. The last tests build their own World, to turn failed assertions into exceptions or to
// watch the world being torn down.
std::vector<std::string>* gCalls = nullptr;

/// Records every callback it receives as "name:callback".
class Recorder : public Component {
public:
  std::string label;
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void physicsStep() override { note("step"); }
  void onDestroy() override { note("destroy"); }

private:
  // Writes nothing while gCalls is null, as it is when the fixture's world is torn down after
  // TearDown.
  void note(const char* what) {
    if (gCalls) gCalls->push_back(label + ":" + what);
  }
};

// Overrides a single callback, so its mask must be exactly the update bit; an extra bit would show
// that an inherited, empty callback had been listed too.
class UpdateOnly : public Component {
public:
  int updates = 0;
  void update() override { ++updates; }
};

struct WorldFixture : ::testing::Test {
  // Declared before the world and so destroyed after it: callbacks that run while the world goes
  // down can't outlive the log.
  std::vector<std::string> calls;
  World world;
  void SetUp() override { gCalls = &calls; }
  // GoogleTest calls this before the fixture's members are destroyed, so later disable and destroy
  // callbacks find null.
  void TearDown() override { gCalls = nullptr; }
};

// A step lasts 1/60 s, so a frame of 2/60 s owes two. They run ahead of start, which means that a
// new component gets physicsStep before its start; code in physicsStep can't rely on what start
// sets up.
TEST_F(WorldFixture, CallbackOrderAcrossAFrameWithTwoSteps) {
  world.createObject("a").addComponent<Recorder>("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:awake", "a:enable"}));
  calls.clear();
  world.frame(2.0f / 60.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:step", "a:step", "a:start", "a:update", "a:late"}));
}

TEST_F(WorldFixture, OnlyDeclaredCallbacksJoinTheLists) {
  auto& u = world.createObject("u").addComponent<UpdateOnly>();
  EXPECT_EQ(u.callbacks(), kCallbackUpdate);
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(u.updates, 1);
}

TEST_F(WorldFixture, InactiveObjectsWaitForTheirCreationCallback) {
  GameObject& o = world.createObject("o");
  // Switched off before the component is added; on an active object addComponent would run awake
  // and enable at once.
  o.setActive(false);
  o.addComponent<Recorder>("o");
  world.frame(1.0f / 60.0f);
  EXPECT_TRUE(calls.empty());
  // Both callbacks run inside setActive itself, with no frame in between.
  o.setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"o:awake", "o:enable"}));
  calls.clear();
  o.setActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"o:disable"}));
}

TEST_F(WorldFixture, DestructionIsDeferredAndHandlesExpire) {
  GameObject& parent = world.createObject("p");
  GameObject& child = world.createObject("c", &parent.transform());
  child.addComponent<Recorder>("c");
  // The child is not destroyed by name below; its handle must expire because its parent goes.
  Handle<GameObject> hp(parent), hc(child);
  // Drops the awake and enable noted when the component was added, leaving just what destruction
  // causes.
  calls.clear();

  world.destroy(parent);
  EXPECT_TRUE(hp);
  EXPECT_TRUE(hc) << "still there until the end of the frame";
  world.frame(1.0f / 60.0f);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  // It ran no update or start once destruction was asked for.
  EXPECT_EQ(calls, (std::vector<std::string>{"c:disable", "c:destroy"}));
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldFixture, AHandleToAFreedSlotStaysAbsentWhenANewObjectReusesIt) {
  GameObject& first = world.createObject("first");
  Handle<GameObject> old(first);
  // Keeps the slot's index for comparison with the next object's, as the object itself is about to
  // go.
  const ObjectSlots::Id oldId = old.id();
  world.destroy(first);
  world.frame(1.0f / 60.0f);
  GameObject& second = world.createObject("second");
  // Fatal on purpose: unless the slot is really reused, the checks below would pass without
  // testing anything. With equal indices, the index alone can't tell the old handle from a new
  // one.
  ASSERT_EQ(second.slotId().index, oldId.index) << "the freed slot is the next one handed out";
  EXPECT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(Handle<GameObject>(second).get(), &second);
}

TEST_F(WorldFixture, FreeingObjectsKeepsTheOthersInCreationOrder) {
  // Joins the one-letter names in the order the search returns them, so one string shows both who
  // is left and in which order.
  auto names = [this] {
    std::string out;
    for (GameObject* o : world.findObjectsWithTag("t")) out += o->name();
    return out;
  };
  std::vector<GameObject*> made;
  for (char c : std::string("abcdefgh")) {
    made.push_back(&world.createObject(std::string(1, c)));
    made.back()->setTag("t");
  }
  // Frees b and e, 2 of 8 places, which leaves "acdfgh".
  world.destroy(*made[1]);
  world.destroy(*made[4]);
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(names(), "acdfgh");
  EXPECT_EQ(world.objectCount(), 6u);
  // More than half the table freed: it is compacted, and the survivors, moved to
  // new places, are still found in order and can still be freed.
  for (int i : {0, 2, 3}) world.destroy(*made[i]);
  // With a, c and d gone as well, 5 of the 8 places are free and f, g and h remain; the new i must
  // line up behind them.
  world.frame(1.0f / 60.0f);
  world.createObject("i").setTag("t");
  EXPECT_EQ(names(), "fghi");
  // Frees g, one of the objects whose place in the table changed; a stale place would remove the
  // wrong object or none.
  world.destroy(*made[6]);
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(names(), "fhi");
  // Compaction moves table entries, not the objects: the pointer taken at creation is still good.
  EXPECT_EQ(world.findWithTag("t"), made[5]);
  EXPECT_EQ(world.objectCount(), 3u);
}

TEST_F(WorldFixture, FindSeesActiveObjectsOnly) {
  GameObject& car = world.createObject("Car");
  car.setTag("Car");
  EXPECT_EQ(world.findWithTag("Car"), &car);
  EXPECT_EQ(world.find("Car"), &car);
  car.setActive(false);
  EXPECT_EQ(world.findWithTag("Car"), nullptr);
  EXPECT_EQ(world.find("Car"), nullptr);
}

// One handle for each case a copy must handle: an object inside the copied tree, a component
// inside it, and an object outside it.
struct PointerSettings {
  Handle<GameObject> target;
  Handle<Component> peer;
  Handle<GameObject> outside;
};

class Pointer : public WithSettings<Component, PointerSettings> {};

TEST_F(WorldFixture, CopiesRemapReferencesIntoTheCopy) {
  GameObject& outside = world.createObject("outside");
  GameObject& root = world.createObject("root");
  GameObject& leaf = world.createObject("leaf", &root.transform());
  leaf.transform().setLocalPosition(Vec3(1, 2, 3));
  Pointer& p = root.addComponent<Pointer>();
  Pointer& q = leaf.addComponent<Pointer>();
  // Set on the root and aimed at its child, so the copy can resolve them only once the whole tree
  // has been copied.
  p.target = leaf;
  p.peer = q;
  p.outside = outside;

  GameObject& copy = world.instantiate(root);
  EXPECT_EQ(copy.name(), "root");
  ASSERT_EQ(copy.transform().childCount(), 1u);
  GameObject& leafCopy = copy.transform().child(0).gameObject();
  auto* pc = copy.getComponent<Pointer>();
  ASSERT_NE(pc, nullptr);
  // Must be the new leaf; a plain copy of the handle would still lead to the original one.
  EXPECT_EQ(pc->target.get(), &leafCopy);
  EXPECT_EQ(pc->peer.get(), leafCopy.getComponent<Pointer>());
  EXPECT_EQ(pc->outside.get(), &outside) << "references out of the tree are kept";
  EXPECT_EQ(leafCopy.transform().localPosition(), Vec3(1, 2, 3));
}

// The parent sits at x = 10, turned 90 degrees about y, which takes +z to +x and +x to -z, and
// mirrored in x. The child's local (0, 0, 2) becomes (2, 0, 0), then (12, 0, 0). The point (1, 0,
// 0) is mirrored to (-1, 0, 0), turned to (0, 0, 1) and moved to (10, 0, 1), so scale comes first,
// then rotation, then position.
TEST_F(WorldFixture, TransformsComposeAndMirror) {
  GameObject& a = world.createObject("a");
  a.transform().setPosition(Vec3(10, 0, 0));
  a.transform().setRotation(math::euler(0, 90, 0));
  a.transform().setLocalScale(Vec3(-1, 1, 1));
  GameObject& b = world.createObject("b", &a.transform());
  b.transform().setLocalPosition(Vec3(0, 0, 2));
  EXPECT_TRUE(math::equal(b.transform().position(), Vec3(12, 0, 0)));
  EXPECT_TRUE(math::equal(a.transform().transformPoint(Vec3(1, 0, 0)), Vec3(10, 0, 1)));
  EXPECT_TRUE(math::equal(a.transform().inverseTransformPoint(Vec3(10, 0, 1)), Vec3(1, 0, 0)));
  EXPECT_TRUE(math::equal(a.transform().transformDirection(Vec3(0, 0, 1)), Vec3(1, 0, 0)));
  EXPECT_TRUE(math::equal(b.transform().lossyScale(), Vec3(-1, 1, 1)));
  // Re-parenting keeps the world pose.
  b.transform().setParent(nullptr);
  EXPECT_TRUE(math::equal(b.transform().position(), Vec3(12, 0, 0)));
  EXPECT_EQ(a.transform().childCount(), 0u);
}

/// Counts the moves of the transforms it watches.
struct MoveCounter final : TransformWatcher {
  int moves = 0;
  void transformMoved(Transform&) override { ++moves; }
};

TEST_F(WorldFixture, AWatchedTransformHearsEveryMoveAboveIt) {
  // Moves skip the descendants left dirty since the last move (nobody read them),
  // but never one that is watched, however deep, wherever it is moved to.
  GameObject& root = world.createObject("root");
  GameObject& arm = world.createObject("arm", &root.transform());
  GameObject& hand = world.createObject("hand", &arm.transform());
  GameObject& base = world.createObject("base");
  GameObject& other = world.createObject("other", &base.transform());
  MoveCounter counter;
  // The watcher sits on the deepest transform, while the moves below are all made on its
  // ancestors.
  hand.transform().setWatcher(&counter);
  struct Case {
    const char* move;
    std::function<void()> apply;
  };
  // The order matters: each case builds on the hierarchy and the unread state left by the one
  // before. Reading a position in between would refresh the transforms and lose the situation
  // under test.
  const Case cases[] = {
      {"the arm, left unread", [&] { arm.transform().setLocalPosition(Vec3(1, 0, 0)); }},
      {"the root, the arm still unread", [&] { root.transform().setPosition(Vec3(0, 2, 0)); }},
      {"the root again", [&] { root.transform().setRotation(math::euler(0, 30, 0)); }},
      {"the arm moved under another parent", [&] { arm.transform().setParent(&other.transform(), false); }},
      {"that parent, never read", [&] { other.transform().setPosition(Vec3(5, 0, 0)); }},
      {"the parent above it, all still unread", [&] { base.transform().setPosition(Vec3(0, 0, 1)); }},
  };
  for (const Case& c : cases) {
    const int before = counter.moves;
    const std::uint64_t version = hand.transform().version();
    c.apply();
    // Exactly one call for a move, not one for each level between the moved transform and the
    // watched one.
    EXPECT_EQ(counter.moves, before + 1) << c.move;
    EXPECT_GT(hand.transform().version(), version) << c.move;
  }
  root.transform().setPosition(Vec3(9, 9, 9)); // no longer above it
  EXPECT_EQ(counter.moves, 6);
  // The arm changed parents without keeping its world pose, so its local (1, 0, 0) stands and the
  // root's turn no longer counts: base (0, 0, 1) + other (5, 0, 0) + arm (1, 0, 0) = (6, 0, 1).
  EXPECT_TRUE(math::equal(hand.transform().position(), Vec3(6, 0, 1)));
  // Also needed for lifetime: the counter is local to this test, while the world and its
  // transforms live on until the fixture is destroyed.
  hand.transform().setWatcher(nullptr);
  base.transform().setPosition(Vec3(0));
  EXPECT_EQ(counter.moves, 6);
}

// Routines and time.
class Waiter : public Component {
public:
  std::vector<std::string> log;
  void startScaled(float s) { startRoutine(Scaled(s)); }
  void startReal(float s) { startRoutine(Real(s)); }
  void startFrames() { startRoutine(Frames()); }
  void startSteps() { startRoutine(Steps()); }
  int steps = 0;
  void physicsStep() override { ++steps; }

private:
  // A coroutine: startRoutine runs it up to the co_await, so "begin" is logged before the call
  // returns, and "scaled" in a later frame.
  Routine Scaled(float s) {
    log.push_back("begin");
    co_await WaitSeconds{s};
    log.push_back("scaled");
  }
  Routine Real(float s) {
    co_await WaitRealSeconds{s};
    log.push_back("real");
  }
  Routine Frames() {
    co_await WaitFrame{};
    log.push_back("frame1");
    co_await WaitFrame{};
    log.push_back("frame2");
  }
  Routine Steps() {
    // Resumed by a physics step, not by a frame, so it stays suspended for as long as no step
    // runs.
    co_await WaitPhysicsStep{};
    log.push_back("step");
  }
};

TEST_F(WorldFixture, RoutinesRunUntilTheirFirstWaitAtOnce) {
  auto& w = world.createObject("w").addComponent<Waiter>();
  w.startScaled(0.5f);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin"}));
  // 0.5 s is 30 frames of 1/60 s; after 29 the wait must still hold, and the next one ends it.
  for (int i = 0; i < 29; ++i) world.frame(1.0f / 60.0f);
  EXPECT_EQ(w.log.size(), 1u);
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(w.log.back(), "scaled");
}

TEST_F(WorldFixture, TimeScaleZeroStopsStepsAndScaledWaitsButNotRealOnes) {
  auto& w = world.createObject("w").addComponent<Waiter>();
  world.time().setTimeScale(0.0f);
  w.startScaled(0.1f);
  w.startReal(0.1f);
  w.startSteps();
  // Half a second of real time, well past the 0.1 s real wait, while scaled time stands still.
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  EXPECT_EQ(w.steps, 0);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin", "real"}));
  EXPECT_EQ(world.time().time(), 0.0);
  world.time().setTimeScale(1.0f);
  // The scaled wait of 0.1 s needs 6 frames; the seventh leaves room for rounding. With one step
  // per frame, the step wait ends in the first of them, so "step" is logged ahead of "scaled".
  for (int i = 0; i < 7; ++i) world.frame(1.0f / 60.0f);
  EXPECT_EQ(w.steps, 7);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin", "real", "step", "scaled"}));
}

// The frame's 5 s are cut to 1/3 s, which is 20 steps of 1/60 s. The excess also vanishes from
// deltaTime, so updates and physics agree on how much time went by.
TEST_F(WorldFixture, LongFramesRunAtMostTwentySteps) {
  auto& w = world.createObject("w").addComponent<Waiter>();
  world.frame(5.0f);
  EXPECT_EQ(w.steps, 20);
  EXPECT_FLOAT_EQ(world.time().deltaTime(), 1.0f / 3.0f);
}

TEST_F(WorldFixture, FrameWaitsAndDeactivationEndRoutines) {
  auto& w = world.createObject("w").addComponent<Waiter>();
  w.startFrames();
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(w.log, (std::vector<std::string>{"frame1"}));
  // Ends the routine for good instead of pausing it: the count drops at once, and switching the
  // object back on does not bring "frame2".
  w.gameObject().setActive(false);
  EXPECT_EQ(world.routineCount(), 0u);
  w.gameObject().setActive(true);
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(w.log, (std::vector<std::string>{"frame1"}));
}

TEST_F(WorldFixture, DelayedCallsUseScaledTimeAndDieWithTheirObject) {
  auto& a = world.createObject("a").addComponent<UpdateOnly>();
  auto& b = world.createObject("b").addComponent<UpdateOnly>();
  int aCalls = 0, bCalls = 0;
  a.invoke([&] { ++aCalls; }, 0.1f);
  b.invoke([&] { ++bCalls; }, 0.1f);
  // Destroyed while its call is still pending. The ten frames last about 0.17 s, past the 0.1 s
  // delay, so the call would have come due.
  world.destroy(b.gameObject());
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60.0f);
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 0);
}

// Scenes.
TEST_F(WorldFixture, LoadsReplaceOrStackAndUnloadLater) {
  std::vector<std::string> loaded, unloaded;
  world.sceneRegistry().add("Alpha", [](World& w) { w.createObject("alpha-thing"); });
  world.sceneRegistry().add("beta", [](World& w) { w.createObject("beta-thing"); });
  auto onLoad = world.sceneLoaded.connect([&](Scene& s, LoadMode) { loaded.push_back(s.name()); });
  auto onUnload = world.sceneUnloaded.connect([&](Scene& s) { unloaded.push_back(s.name()); });

  // Names match whatever their case, and the scene keeps the spelling it was registered with.
  EXPECT_TRUE(world.loadScene("ALPHA"));
  EXPECT_TRUE(loaded.empty()) << "a load takes effect next frame";
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Alpha"}));
  EXPECT_NE(world.find("alpha-thing"), nullptr);

  // Stacks beta on top; the active scene stays the one loaded first.
  world.loadScene("beta", LoadMode::additive);
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(world.loadedScenes().size(), 2u);
  EXPECT_EQ(world.activeScene()->name(), "Alpha");

  world.unloadSceneAsync("beta");
  EXPECT_NE(world.find("beta-thing"), nullptr);
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(world.find("beta-thing"), nullptr);
  EXPECT_EQ(unloaded, (std::vector<std::string>{"beta"}));

  // The default mode replaces what is loaded, so Alpha's objects go with their scene.
  world.loadScene("beta");
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(world.find("alpha-thing"), nullptr);
  ASSERT_EQ(world.loadedScenes().size(), 1u);
  EXPECT_EQ(world.loadedScenes()[0]->name(), "beta");
}

TEST_F(WorldFixture, UnknownSceneLogsAnErrorAndLoadsNothing) {
  LogCapture capture;
  EXPECT_FALSE(world.loadScene("nowhere"));
  // Runs a frame because loads are deferred; a request queued in spite of the error would show up
  // here.
  world.frame(1.0f / 60.0f);
  EXPECT_TRUE(capture.contains("nowhere", LogLevel::error));
  EXPECT_TRUE(world.loadedScenes().empty());
}

TEST_F(WorldFixture, PersistentObjectsSurviveLoads) {
  world.sceneRegistry().add("one", [](World& w) {
    GameObject& keep = w.createObject("keeper");
    // Marked from inside the builder, while its scene is still being made, and still exempt when
    // the next load replaces that scene.
    w.dontDestroyOnLoad(keep);
    w.createObject("local");
  });
  world.sceneRegistry().add("two", [](World&) {});
  world.loadScene("one");
  world.frame(1.0f / 60.0f);
  world.loadScene("two");
  world.frame(1.0f / 60.0f);
  EXPECT_NE(world.find("keeper"), nullptr);
  EXPECT_EQ(world.find("local"), nullptr);
}

TEST_F(WorldFixture, SceneObjectsWakeTogetherAfterTheBuilder) {
  // An awake that looks for a later object of the same scene finds it.
  struct Seeker : Component {
    bool found = false;
    void awake() override { found = world().find("later") != nullptr; }
  };
  Seeker* seeker = nullptr;
  world.sceneRegistry().add("s", [&](World& w) {
    // Outside a builder, addComponent runs awake at once, and here that would be before "later"
    // exists. While a scene is being built, awake is held back until the builder returns.
    seeker = &w.createObject("first").addComponent<Seeker>();
    w.createObject("later");
  });
  world.loadScene("s");
  world.frame(1.0f / 60.0f);
  ASSERT_NE(seeker, nullptr);
  EXPECT_TRUE(seeker->found);
}

// Services are made on purpose: a missing one or a second one is a programmer error.
using testing_support::AssertFailed;
using testing_support::AssertThrows;

struct Service : WorldModule {
  int value = 0;
  explicit Service(int v) : value(v) {}
};

// findModule is for optional modules and answers null, while module() asserts that the module is
// there. The fixture turns failed assertions into AssertFailed exceptions so that EXPECT_THROW can
// see them.
TEST_F(AssertThrows, AMissingServiceAssertsAndADuplicateIsRefused) {
  World world;
  EXPECT_EQ(world.findModule<Service>(), nullptr);
  EXPECT_THROW(world.module<Service>(), AssertFailed);
  world.addModule(std::make_unique<Service>(1));
  EXPECT_THROW(world.addModule(std::make_unique<Service>(2)), AssertFailed);
  EXPECT_EQ(world.module<Service>().value, 1) << "the first one stays";
}

TEST_F(AssertThrows, BrokenContractsOfObjectsAssert) {
  World world;
  GameObject& o = world.createObject("o");
  // The handle outlives its object, which is gone after the frame below; using -> on it must then
  // assert instead of handing out a null pointer.
  Handle<GameObject> gone(world.createObject("gone"));
  world.destroy(*gone);
  world.frame(1.0f / 60.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 32 and -1 lie just outside the accepted layers, 0 to 31. The check at the end shows that a
  // refused call leaves the old value in place.
  EXPECT_THROW(o.setLayer(32), AssertFailed);
  EXPECT_THROW(o.setLayer(-1), AssertFailed);
  EXPECT_THROW(gone->name(), AssertFailed);
  EXPECT_THROW(o.transform().setPosition(Vec3(nan, 0, 0)), AssertFailed);
  EXPECT_THROW(o.transform().setLocalRotation(Quat(nan, 0, 0, 1)), AssertFailed);
  EXPECT_EQ(o.layer(), 0);
}

TEST(WorldTeardown, PersistentObjectsGoAfterTheScenesThatMayStillReachThem) {
  // Lives outside the inner block, because the destroy callbacks write to it while the world is
  // being destroyed at that block's end.
  std::vector<std::string> order;
  struct Noter : Component {
    std::vector<std::string>* order = nullptr;
    void onDestroy() override { order->push_back(gameObject().name()); }
  };
  {
    World world;
    // Created before the scene's car and yet destroyed after it, so the order at teardown is not
    // simply the order of creation.
    GameObject& systems = world.createObject("Systems");
    systems.addComponent<Noter>().order = &order;
    world.dontDestroyOnLoad(systems);
    world.sceneRegistry().add("stage", [&](World& w) { w.createObject("Car").addComponent<Noter>().order = &order; });
    world.loadScene("stage");
    world.frame(1.0f / 60.0f);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Car", "Systems"}));
}

} // namespace
