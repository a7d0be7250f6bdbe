// The menu controller as the showroom and the stage list use it: purchases at the
// cost and one coin short, stages refused while an unowned car is shown, the car
// order, the first-time player's detour, and a purchase that survives a kill.
#include "app/SystemsFixture.h"
#include "audio/UISounds.h"
#include "game/StageConfig.h"
#include "inventory/CarFamily.h"
#include "inventory/CarInventoryGS.h"
#include "inventory/PlayerInventory.h"
#include "menu/CarView.h"
#include "menu/Controller.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velora;
using velora::VeloraMenuUI::CarView;
using velora::VeloraMenuUI::Controller;

// Runs the menu Controller against a working inventory, with purchases going from the controller
// to the player's coins and owned items. Sounds are told apart by their log lines, which is why
// the fixture turns on verbose before any test acts. The fixture's members depend on their order:
// the world comes from the systems, and the controller is created in that world. The last two
// tests build their own systems instead, one to load scenes and one to share a folder between two
// processes.
struct Menu {
  testing_support::SystemsWorld systems;
  engine::World& world = systems.world();
  Controller& controller = world.createObject("Menu").addComponent<Controller>();

  Menu() { systems.system<UISounds>().verbose = true; } // every sound played is logged
  PlayerInventory& Inventory() { return systems.system<PlayerInventory>(); }
  CarFamily& Car(const char* name) { return *Inventory().GetCarByName(name); }
  StageConfig Stage(const char* name, int cost) {
    StageConfig s;
    s.apiName = name;
    s.cost = cost;
    return s;
  }
};

TEST(MenuController, BuysACarAtExactlyItsCostButNotOneCoinShort) {
  struct Case {
    int coinsOverCost;
    bool bought;
    const char* sound;
  };
  // The first case has exactly the price and ends with 0 coins; the second has one less and must
  // keep all of them.
  for (const Case c : {Case{0, true, "Playing sound: purchase"}, Case{-1, false, "Playing sound: failedPurchase"}}) {
    SCOPED_TRACE(c.coinsOverCost);
    Menu m;
    CarFamily& kite = m.Car("kite");
    // A free car would make the second case start from a negative balance and prove nothing about
    // the price.
    ASSERT_GT(kite.Cost, 0);
    m.Inventory().Coins().SetValue(kite.Cost + c.coinsOverCost);
    engine::LogCapture log;
    int called = 0;
    m.controller.TryBuyCar(kite, [&] { ++called; });
    EXPECT_EQ(m.Inventory().OwnsCar("kite"), c.bought);
    EXPECT_EQ(called, c.bought ? 1 : 0);
    EXPECT_EQ(m.controller.GetCoins(), c.bought ? 0 : kite.Cost - 1);
    EXPECT_TRUE(log.contains(c.sound)) << c.sound;
    // Buying an owned car again changes nothing, silently.
    log.clear();
    // A new record already owns ae86, so this holds in both cases, whether or not kite was bought.
    m.controller.TryBuyCar(m.Car("ae86"), [&] { ++called; });
    EXPECT_FALSE(log.contains("Playing sound"));
  }
}

TEST(MenuController, RefusesStagesWhileTheShowroomShowsACarNotOwned) {
  Menu m;
  // Far above the 2500 asked, so a refusal below cannot come from a lack of coins.
  m.Inventory().Coins().SetValue(100000);
  engine::GameObject& showroom = m.world.createObject("Showroom");
  showroom.setActive(false); // its parts stay still; only what it shows counts here
  CarView& view = showroom.addComponent<CarView>();
  view.carSettings = {&m.Car("ae86"), &m.Car("kite")};
  // The controller follows this view, so changing view.selected later is enough to change its
  // answers.
  m.controller._carView = view;
  const StageConfig wangan = m.Stage("wangan", 2500);

  view.selected = 1; // kite, not owned
  EXPECT_FALSE(m.controller.OwnsCurrentCar());
  EXPECT_FALSE(m.controller.CanBuyStage(wangan));
  // Forest is owned from the first start, so only the car on show can be the reason for this
  // refusal.
  EXPECT_FALSE(m.controller.CanStartStage("forest"));
  engine::LogCapture log;
  EXPECT_FALSE(m.controller.TryBuyStage(wangan));
  EXPECT_TRUE(log.contains("Playing sound: failedPurchase"));
  EXPECT_FALSE(m.Inventory().OwnsStage("wangan"));
  EXPECT_EQ(m.controller.GetCoins(), 100000);

  view.selected = 0; // the owned ae86
  EXPECT_TRUE(m.controller.CanStartStage("forest"));
  EXPECT_TRUE(m.controller.TryBuyStage(wangan));
  EXPECT_TRUE(m.Inventory().OwnsStage("wangan"));
  EXPECT_EQ(m.controller.GetCoins(), 100000 - 2500);
}

TEST(MenuController, CarsComeByCostAndEqualCostsKeepTheirConfiguredOrder) {
  Menu m;
  CarFamily a, b, c, d;
  a.ApiName = "a", a.Cost = 500;
  b.ApiName = "b", b.Cost = 100;
  c.ApiName = "c", c.Cost = 500;
  d.ApiName = "d", d.Cost = 100;
  m.systems.system<CarInventoryGS>().Cars = {&a, &b, &c, &d};
  const std::vector<CarFamily*> order = m.controller.GetAllCarGroups();
  // The two at 100 come first as b, d and the two at 500 follow as a, c, each pair in the order of
  // the list; this takes a stable sort.
  EXPECT_EQ(order, (std::vector<CarFamily*>{&b, &d, &a, &c}));
}

TEST(MenuController, SendsAFirstTimePlayerToTheIntroAtOnce) {
  for (bool completed : {false, true}) {
    SCOPED_TRACE(completed);
    testing_support::SystemsWorld systems;
    engine::World& world = systems.world();
    // An empty scene is enough, as only the name of the active scene is checked.
    world.sceneRegistry().add("IntroCutscene", [](engine::World&) {});
    world.sceneRegistry().add("menu", [](engine::World& w) { w.createObject("Menu").addComponent<Controller>(); });
    // Has to be set before the scene loads, because the controller acts on it as soon as it runs.
    systems.system<PlayerInventory>().SetHasCompletedTutorial(completed);
    ASSERT_TRUE(world.loadScene("menu"));
    world.frame(1.0f / 60.0f);
    world.frame(1.0f / 60.0f);
    ASSERT_NE(world.activeScene(), nullptr);
    EXPECT_EQ(world.activeScene()->name(), completed ? "menu" : "IntroCutscene");
  }
}

// A purchase is on disk with its price at once: a game killed right after it
// restarts with both the item and the coins it had left.
TEST(MenuController, APurchaseKilledRightAfterKeepsTheItemAndTheCoins) {
  for (const bool stage : {true, false}) {
    SCOPED_TRACE(stage ? "stage" : "car");
    testing_support::TempFolder data;
    testing_support::SystemsWorld::Options o;
    // Both the child and the later world open this folder through the same options, so the disk is
    // all they share.
    o.folder = data.path();
    // A separate process can be killed without ending the test run. The child's memory is lost to
    // the parent, which therefore judges by the files alone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      testing_support::SystemsWorld systems(o);
      auto& controller = systems.world().createObject("Menu").addComponent<Controller>();
      PlayerInventory* p = PlayerInventory::Instance(systems.world());
      p->Coins().SetValue(3000);
      StageConfig wangan;
      wangan.apiName = "wangan";
      wangan.cost = 2500;
      // No Save follows here: SIGKILL runs no destructors or exit handlers, so the purchase must
      // have written the item and the new balance by itself.
      if (stage) controller.TryBuyStage(wangan);
      else controller.TryBuyCar(*p->GetCarByName("kite"), {});
      ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    // Waits for the child to be gone before the folder is opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    testing_support::SystemsWorld again(o);
    PlayerInventory& p = again.system<PlayerInventory>();
    EXPECT_TRUE(stage ? p.OwnsStage("wangan") : p.OwnsCar("kite"));
    // For the stage 500 coins must be left. Finding 3000 would mean the item was stored without
    // its price.
    EXPECT_EQ(p.Coins().GetValue(), 3000 - (stage ? 2500 : p.GetCarByName("kite")->Cost));
  }
}

} // namespace
