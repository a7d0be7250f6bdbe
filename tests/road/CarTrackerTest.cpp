// The car tracker on a short road of real pieces: the section under the car, the
// forward and untouched-road flags, the backwards event and the farthest piece.
#include "RoadGeneration/TestRoadPieces.h"

#include "content/road/RoadPieces.h"
#include "road/CarTracker.h"
#include "road/DebugPopupPopulate.h"
#include "road/RoadGenerator.h"

#include "engine/physics/Collider.h"
#include "engine/platform/AppInfo.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace roadtest;

namespace {

/// Four long straights along +z (0-40, 40-80, 80-120, 120-160 m) numbered 3 to 6.
struct ShortRoad : ::testing::Test, RoadWorld {
  std::vector<VeloraRoadSection*> pieces = content::BuildRoadPieceTemplates(world, &templates.transform());
  ScriptedRoadGenerator& road = MakeGenerator<ScriptedRoadGenerator>({pieces.begin(), pieces.end()}, [](auto& g) {
    g.piecesToPlaceFirst = {{false, 1}, {false, 1}, {false, 1}, {false, 1}};
  });
  engine::GameObject& carObject = MakeCar();
  CarTracker& car = *carObject.getComponent<CarTracker>();
  int backwards = 0;
  engine::Connection onBackwards;

  ShortRoad() {
    for (std::size_t i = 0; i < road.currentPieces.size(); ++i)
      dynamic_cast<VeloraRoadSection&>(Laid(road, i)).N = 3 + static_cast<int>(i);
    onBackwards = car._onTravelBackwards.connect([this] { ++backwards; });
  }
  engine::GameObject& MakeCar() {
    engine::GameObject& o = world.createObject("Car");
    o.setTag("Car");
    o.transform().setPosition({0, 0.5f, -100}); // off the road
    o.addComponent<CarTracker>();
    return o;
  }
  /// Puts the car at z (on the centre line) and runs physics steps.
  void At(float z, int steps = 2) {
    carObject.transform().setPosition({0, 0.5f, z});
    Frames(steps);
  }
};

TEST_F(ShortRoad, FindsThePieceUnderTheCar) {
  Frames(2);
  EXPECT_EQ(car.GetCurrentSectionN(), -1);
  EXPECT_EQ(car.CurrentSection(), nullptr);
  At(20);
  EXPECT_EQ(car.GetCurrentSectionN(), 3);
  ASSERT_NE(car.CurrentCollider(), nullptr);
  EXPECT_EQ(car.CurrentCollider()->gameObject().name(), "Road");
  EXPECT_EQ(CarTracker::GetParentSection(car.CurrentCollider()->gameObject()), &Laid(road, 0));
  At(100);
  EXPECT_EQ(car.GetCurrentSectionN(), 5);
  // Off the road (or in the air) the last section stays.
  carObject.transform().setPosition({500, 0.5f, 100});
  Frames(3);
  EXPECT_EQ(car.GetCurrentSectionN(), 5);
}

TEST_F(ShortRoad, UntouchedRoadOnlyAheadOfTheFarthestPointReached) {
  At(20);
  EXPECT_TRUE(car.IsMovingForwardUntouchedRoad());
  At(60); // onto section 4: the flags follow one step behind the section
  EXPECT_TRUE(car.IsMovingForwardUntouchedRoad());
  At(70);
  EXPECT_TRUE(car.IsMovingForwardUntouchedRoad());
  EXPECT_TRUE(car.IsMovingForward());
  At(30); // back onto 3
  EXPECT_FALSE(car.IsMovingForwardUntouchedRoad());
  EXPECT_FALSE(car.IsMovingForward());
  At(50); // onto 4 again, behind the farthest t (70 m)
  EXPECT_FALSE(car.IsMovingForwardUntouchedRoad());
  EXPECT_TRUE(car.IsMovingForward());
  At(65);
  EXPECT_FALSE(car.IsMovingForwardUntouchedRoad());
  At(75); // past it
  EXPECT_TRUE(car.IsMovingForwardUntouchedRoad());
  EXPECT_EQ(car.GetMaxRoadSectionN(), 4);
}

TEST_F(ShortRoad, BackwardsEventFiresTwoSectionsBehindTheHighest) {
  At(140);
  ASSERT_EQ(car.GetCurrentSectionN(), 6);
  At(100, 3); // one behind: nothing
  EXPECT_EQ(backwards, 0);
  At(60, 3); // two behind: every step
  EXPECT_EQ(backwards, 3);
  At(20, 2);
  EXPECT_EQ(backwards, 5);
  At(140, 1);
  backwards = 0;
  At(150, 2);
  EXPECT_EQ(backwards, 0);
}

TEST_F(ShortRoad, MaxSectionIsTheFarthestPiece) {
  At(100);
  At(20);
  ASSERT_NE(car.MaxSection(), nullptr);
  EXPECT_EQ(car.MaxSection()->GetN(), 5);
  EXPECT_EQ(car.CurrentSection()->GetN(), 3);
  // The farthest piece is where a crashed car goes back to.
  EXPECT_NEAR(car.MaxSection()->GetSafeStartPosition().z, 85.0f, 1e-3f);
}

TEST_F(ShortRoad, DebugPopupShowsVersionSceneSeedAndSections) {
  engine::GameObject& generatorObject = world.createObject("Stage Road");
  generatorObject.setTag("RoadGenerator");
  generatorObject.setActive(false);
  auto& stage = generatorObject.addComponent<RoadGenerator>();
  stage.useCustomSeed = true;
  stage.seed = 1234;
  stage._roadSectionChoices = {pieces[0]};
  stage._roadSectionContainer = world.createObject("Other Road");
  generatorObject.setActive(true);
  auto& popup = world.createObject("Popup").addComponent<DebugPopupPopulate>();
  At(100);
  At(60);
  const std::string scene = world.activeScene()->name();
  EXPECT_EQ(popup.GetText(), std::string(engine::AppInfo::version()) + "\n" + scene + "\n1234\n4\n5");
}

} // namespace
