// Start-up of the game systems from a template: retry passes, inactive children,
// failed start-ups, a missing template, and starting afresh.
#include "app/DontDestroyOnLoad.h"
#include "app/GameSystem.h"
#include "app/MySceneManager.h"
#include "app/ObjectTemplate.h"
#include "app/RandomHelper.h"
#include "app/ResourceManager.h"
#include "app/SystemsFixture.h"
#include "engine/core/Log.h"
#include "game/StageConfig.h"
#include "inventory/CarInventoryGS.h"
#include "inventory/GameSettings.h"
#include "inventory/PersistentKeyValueDatabase.h"
#include "inventory/PlayerInventory.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;
using engine::LogCapture;
using engine::LogLevel;

// Shared by the whole test program, so a test that checks them sets them to zero first.
int gBaseStarts = 0, gDependentStarts = 0;

class BaseSystem : public GameSystem<BaseSystem> {
protected:
  void AwakeSystem() override { ++gBaseStarts; }
};

/// Needs BaseSystem while it starts, like the music needs the scene manager.
class DependentSystem : public GameSystem<DependentSystem> {
public:
  BaseSystem* base = nullptr;

protected:
  void AwakeSystem() override {
    // Counted before Require, so an attempt that fails on the next line counts too.
    ++gDependentStarts;
    base = &BaseSystem::Require(world());
  }
};

class BrokenSystem : public GameSystem<BrokenSystem> {
protected:
  // Fails whatever the order of the children, so no retry pass can help it.
  void AwakeSystem() override { throw std::runtime_error("the content is broken"); }
};

// A bare world with a Systems template that each test fills with its own children. Add the
// children before the first Instance() call, since that call copies the template and starts the
// copy.
class TemplateWorld {
public:
  engine::World world;
  // Must stay below world: members are initialised in the order they are declared, and this one
  // uses it.
  GameSystems& systems = world.addModule(std::make_unique<GameSystems>(world));

  // Builds and registers the template on the first call; later calls return the same object, so
  // the children share one parent.
  engine::GameObject& root() {
    if (!root_) {
      engine::GameObject& r = world.createObject("Systems");
      // Switched off before any child is added, so the systems wake in the copy and not in the
      // template.
      r.setActive(false);
      world.dontDestroyOnLoad(r);
      r.addComponent<DontDestroyOnLoad>();
      world.resources().add("", "Systems", std::make_unique<ObjectTemplate>(ObjectTemplate{r}));
      root_ = &r;
    }
    return *root_;
  }
  // The children keep the order of these calls, which is the order in which start-up tries them.
  template <class T>
  engine::GameObject& child(const char* name) {
    engine::GameObject& c = world.createObject(name, &root().transform());
    c.addComponent<T>();
    return c;
  }

private:
  engine::GameObject* root_ = nullptr;
};

TEST(GameSystems, ReversedDependencyOrderStartsInTheSecondPass) {
  gBaseStarts = gDependentStarts = 0;
  TemplateWorld t;
  // Added before the system it needs, so the first pass fails here and goes on to start Base; the
  // second pass then finds Base.
  t.child<DependentSystem>("Dependent");
  t.child<BaseSystem>("Base");
  LogCapture log;
  DependentSystem* dependent = DependentSystem::Instance();
  ASSERT_NE(dependent, nullptr);
  EXPECT_EQ(dependent->base, BaseSystem::Instance());
  EXPECT_EQ(gDependentStarts, 2); // failed once, ran again in full
  EXPECT_EQ(gBaseStarts, 1);
  EXPECT_EQ(log.count("Systems object already exists, not creating new"), 1);
  EXPECT_FALSE(log.contains("Could not instantiate"));
  // The copy persists; the template stays inactive.
  engine::GameObject* systems = t.systems.SystemsObject();
  ASSERT_NE(systems, nullptr);
  EXPECT_TRUE(systems->scene()->persistent());
  // The template has the same name, yet the lookup by name must give the running copy.
  EXPECT_EQ(t.world.find("Systems"), systems);
}

TEST(GameSystems, InactiveChildIsNeverStartedNorCounted) {
  TemplateWorld t;
  // Switches off the child itself, so it stays inactive in the copy even when its parent is
  // active.
  t.child<BaseSystem>("Base").setActive(false);
  t.child<DependentSystem>("Dependent");
  LogCapture log;
  EXPECT_EQ(BaseSystem::Instance(), nullptr);
  EXPECT_EQ(BaseSystem::Instance(), nullptr);
  EXPECT_EQ(DependentSystem::Instance(), nullptr); // needs the inactive one: fails every pass
  EXPECT_TRUE(log.contains("Could not instantiate all Systems. Dependent (", LogLevel::error));
  // The error lists a failed system by its object name and a bracket, so this shows that an
  // inactive child is not reported as a failure.
  EXPECT_FALSE(log.contains("Base ("));
  log.clear();
  EXPECT_EQ(BaseSystem::Instance(), nullptr);
  // The Systems object exists although BaseSystem never started, so another lookup must not build
  // a second one.
  EXPECT_EQ(log.count("Systems object already exists, not creating new"), 1);
}

// One system that throws must not keep its siblings from starting, and its own lookup must give
// null even though its component was created.
TEST(GameSystems, AFailedStartUpIsNotHandedOut) {
  TemplateWorld t;
  t.child<BrokenSystem>("Broken");
  t.child<BaseSystem>("Base");
  LogCapture log;
  EXPECT_NE(BaseSystem::Instance(), nullptr);
  EXPECT_EQ(BrokenSystem::Instance(), nullptr);
  EXPECT_EQ(log.count("Could not instantiate all Systems. Broken ("), 1);
  EXPECT_TRUE(log.contains("the content is broken", LogLevel::error));
}

// The module is there but no template is registered, so both lookups give null.
TEST(GameSystems, MissingTemplateGivesNoSystems) {
  engine::World world;
  world.addModule(std::make_unique<GameSystems>(world));
  LogCapture log;
  EXPECT_EQ(BaseSystem::Instance(), nullptr);
  EXPECT_EQ(BaseSystem::Instance(), nullptr);
  EXPECT_EQ(log.count("Could not find prefab: Systems"), 1); // said once, not every frame
}

TEST(GameSystems, TheGamesTemplateStartsEverySystemOnFirstUse) {
  testing_support::SystemsWorld w;
  LogCapture log;
  // This first lookup starts the whole template; the lookups after it only find what is already
  // running.
  ASSERT_NE(GameSettings::Instance(), nullptr);
  EXPECT_NE(MySceneManager::Instance(), nullptr);
  EXPECT_NE(ResourceManager::Instance(), nullptr);
  EXPECT_NE(PlayerInventory::Instance(), nullptr);
  EXPECT_NE(CarInventoryGS::Instance(), nullptr);
  EXPECT_NE(PersistentKeyValueDatabase::Instance(), nullptr);
  EXPECT_NE(RandomHelper::Instance(), nullptr);
  EXPECT_FALSE(log.contains("Could not instantiate"));
  EXPECT_FALSE(log.contains("Systems object already exists")); // the template's order needs no retry
  // The seed is held as a signed int but logged unsigned, so the expected text needs the same
  // conversion.
  const auto seed = static_cast<std::uint32_t>(RandomHelper::Instance()->Seed());
  EXPECT_TRUE(log.contains("SETUP: RandomHelper seed: " + std::to_string(seed), LogLevel::info));
}

TEST(GameSystems, ASeededRunSeedsTheSharedRandomSource) {
  content::SystemsConfig config = testing_support::testSystemsConfig();
  config.randomSeed = 42;
  std::vector<float> draws[2];
  // Each round builds and destroys its own world, so the second series starts from the seed again
  // instead of carrying on from the first.
  for (auto& d : draws) {
    testing_support::SystemsWorld w(config);
    ASSERT_EQ(RandomHelper::Instance()->Seed(), 42);
    for (int i = 0; i < 3; ++i) d.push_back(RandomHelper::Instance()->RandomUtil().Value());
  }
  // Exact comparison of floats is right here: the same seed must repeat the same values bit for
  // bit.
  EXPECT_EQ(draws[0], draws[1]);

  // The seed is logged as --seed takes it: 4294967295, not -1.
  config.randomSeed = static_cast<int>(0xFFFFFFFFu);
  LogCapture log;
  testing_support::SystemsWorld w(config);
  ASSERT_NE(RandomHelper::Instance(), nullptr);
  EXPECT_TRUE(log.contains("SETUP: RandomHelper seed: 4294967295", LogLevel::info));
  EXPECT_FALSE(log.contains("seed: -"));
}

// After a tear-down the next lookup must build new systems from the template, with nothing carried
// over but what was saved.
TEST(GameSystems, TearDownStartsAfresh) {
  testing_support::SystemsWorld w;
  PlayerInventory* first = PlayerInventory::Instance();
  // Changed in memory only, without Save(), so the fresh inventory below must read 0 and not 77.
  first->Coins().SetValue(77);
  GameSystems::Current()->TearDown();
  // The old object still exists until the frame ends, but it must no longer be handed out.
  EXPECT_EQ(PlayerInventory::Instance() == first, false);
  w.world().frame(1.0f / 60.0f); // the old object goes at the end of the frame
  PlayerInventory* fresh = PlayerInventory::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Coins().GetValue(), 0); // never saved
  // One and not two: the frame above has removed the old inventory.
  EXPECT_EQ(w.world().findObjectsOfType<PlayerInventory>().size(), 1u);
}

TEST(ResourceManager, LoadsEachFolderAndTypeOnce) {
  content::SystemsConfig config = testing_support::testSystemsConfig();
  config.verboseResources = true;
  testing_support::SystemsWorld w(config);
  ResourceManager& resources = w.system<ResourceManager>();
  // The key is the folder name followed by the type name, which keeps two types from the same
  // folder apart.
  EXPECT_EQ(ResourcesBank::GetDictName<StageConfig>("Stages"), "StagesStageConfig");
  LogCapture log;
  std::vector<StageConfig*> a = resources.Get<StageConfig>("Stages");
  std::vector<StageConfig*> b = resources.Get<StageConfig>("Stages");
  EXPECT_EQ(a, b);
  EXPECT_NE(a.data(), b.data()); // two arrays, the same elements
  // Two calls but one load: the second is answered from the bank.
  EXPECT_EQ(log.count("Loaded 10 StageConfigs from Stages"), 1);
  // Another type under the same folder has its own entry; an empty result is cached too.
  EXPECT_TRUE(resources.Get<CarFamily>("Stages").empty());
  EXPECT_TRUE(resources.resourcesBank.Contains<CarFamily>("Stages"));
  EXPECT_EQ(resources.Get<StageConfig>("Stages"), a);
  // One message for the stages and one for the empty CarFamily result; the third request for
  // stages adds none.
  EXPECT_EQ(log.count("Loaded "), 2);
  // The stage of a scene is found ignoring case.
  EXPECT_EQ(FindStageConfig(w.world(), "FOREST"), a.front());
  // A scene without a stage gives null, not some default stage.
  EXPECT_EQ(FindStageConfig(w.world(), "drive"), nullptr);
}

} // namespace
