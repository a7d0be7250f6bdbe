// The shipped stages and cars, and the car that a stage installs for the player.
#include "app/SystemsFixture.h"
#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/families/CarFamilies.h"
#include "content/stages/Stages.h"
#include "game/StageConfig.h"
#include "inventory/CarFamily.h"
#include "inventory/PlayerInventory.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace velora;

// Walks the stages in the order registerStages returns them, so that order is part of what is
// checked: costs must rise along it, with the free forest in front.
TEST(GameContent, StagesAreTheMusicTablesNineAndTheTutorial) {
  engine::World world;
  std::vector<StageConfig*> stages = content::registerStages(world);
  std::set<std::string> names;
  // Starts below zero so that the first stage, at cost 0, passes the strict comparison.
  int lastCost = -1;
  for (const StageConfig* s : stages) {
    names.insert(s->apiName);
    EXPECT_FALSE(s->displayName.empty());
    // The tutorial skips the cost and multiplier checks and leaves lastCost alone, so its place in
    // the list doesn't matter.
    if (s->apiName == "tutorial") {
      EXPECT_FALSE(s->autoCreateButton);
      continue;
    }
    EXPECT_GT(s->cost, lastCost) << s->apiName << ": every stage costs more than the one before";
    EXPECT_GE(s->scoreMultiplier, 1.0f);
    lastCost = s->cost;
  }
  // A set compares the names whatever their order; the rising costs and the front() checks cover
  // the order.
  EXPECT_EQ(names, (std::set<std::string>{"forest", "wangan", "grassrally", "industrial", "dock", "vaporwave", "canyon",
                                          "tokyo2", "raceway", "tutorial"}));
  EXPECT_EQ(stages.front()->apiName, "forest");
  EXPECT_EQ(stages.front()->cost, 0);
  // The vectors hold pointers, so equality means the second call returns the very same records in
  // the same order, not equal copies.
  EXPECT_EQ(content::registerStages(world), stages); // registered once
}

TEST(GameContent, CarFamiliesRiseInPriceAndDriveDifferently) {
  engine::World world;
  std::vector<CarFamily*> cars = content::carFamilies(world);
  // Has to stop the test on failure, since front() on an empty vector is undefined.
  ASSERT_GE(cars.size(), 6u);
  EXPECT_EQ(cars.front()->ApiName, "ae86");
  EXPECT_EQ(cars.front()->Cost, 0);
  EXPECT_EQ(cars.front()->StoreConfigurations[0].CarConfiguration, &content::ae86(world));
  // Both sets span all families: a record shared between two families fails just like one repeated
  // within a family.
  std::set<const CarConfiguration*> records;
  std::set<std::pair<float, float>> tunings;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const CarFamily& f = *cars[i];
    // The first family has no predecessor, and i - 1 would wrap round at zero because i is
    // unsigned.
    if (i > 0) {
      EXPECT_GT(f.Cost, cars[i - 1]->Cost) << f.ApiName;
    }
    EXPECT_GE(f.StoreConfigurations.size(), 2u) << f.ApiName;
    EXPECT_LE(f.StoreConfigurations.size(), 4u) << f.ApiName;
    ASSERT_NE(f.BlankedConfiguration, nullptr);
    EXPECT_GT(f.DifficultyScalingEffectMultiplier, 0.0f);
    for (const CarStoreConfiguration& v : f.StoreConfigurations) {
      ASSERT_NE(v.CarConfiguration, nullptr);
      EXPECT_TRUE(records.insert(v.CarConfiguration).second) << "one record per colour variant";
      EXPECT_FALSE(v.CarConfiguration->Colors.empty());
      EXPECT_TRUE(v.CarConfiguration->Body);
      // The at-target push carries a quarter of the car, so every car rests at its target length.
      EXPECT_GT(v.CarConfiguration->SuspensionStrengthLongerThanTarget, 2450.0f);
    }
    // Only a family's first variant is sampled. Two families may share one of the two figures, but
    // if both match, the set drops the pair and its size falls short of the family count.
    tunings.insert({f.StoreConfigurations[0].CarConfiguration->MaxAcceleration,
                    f.StoreConfigurations[0].CarConfiguration->MaxDrivetrainSpeed});
  }
  EXPECT_EQ(tunings.size(), cars.size()) << "each family drives differently";
}

// Both templates are built from the ae86 record; only the flag passed to makeCarTemplate differs,
// and with it the spawned car takes its record from the inventory instead.
TEST(GameContent, TheCarInstallsThePlayersSelection) {
  testing_support::SystemsWorld w;
  PlayerInventory& inventory = w.system<PlayerInventory>();
  CarFamily& kite = *inventory.GetCarByName("kite");
  inventory.AddCar(kite);
  inventory.SetSelectedCarGroup(kite);
  // Index 1 is the second colour variant, so a car that merely installed the family's first one
  // would fail below.
  inventory.SetCarColor(kite, 1);
  engine::GameObject& tmpl = content::makeCarTemplate(w.world(), content::ae86(w.world()), true);
  engine::GameObject& car = content::spawnCar(w.world(), tmpl, engine::Vec3(0, 0, 0));
  EXPECT_EQ(car.getComponent<CarController>()->GetCarConfiguration(), kite.StoreConfigurations[1].CarConfiguration);
  // A car that shows a record of its own (a test track, a line-up) keeps it.
  engine::GameObject& shown = content::spawnCar(w.world(), content::makeCarTemplate(w.world(), content::ae86(w.world())),
                                                engine::Vec3(10, 0, 0));
  // The kite is still selected at this point, so keeping the ae86 record shows that the selection
  // is ignored without the flag.
  EXPECT_EQ(shown.getComponent<CarController>()->GetCarConfiguration(), &content::ae86(w.world()));
}

} // namespace
