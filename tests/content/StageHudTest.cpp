// The HUD of a stage run as the player reads it: the drift angle above the car
// is the car's slip of the same frame.
#include "app/SystemsFixture.h"
#include "car/CarController.h"
#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "content/cars/Autopilot.h"
#include "inventory/PlayerInventory.h"
#include "ui/GameUIView.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace velora;

TEST(StageHud, TheAngleTextShowsTheCarsSlipOfTheSameFrame) {
  testing_support::SystemsWorld systems;
  engine::World& w = systems.world();
  content::registerScenes(w.sceneRegistry());
  auto& launch = w.addModule(std::make_unique<content::LaunchOptions>());
  // A fixed seed and the skilled autopilot are set before the scene loads, so the drive needs no
  // input.
  launch.seed = 1;
  launch.autopilot = content::AutopilotSkill::skilled();
  systems.system<PlayerInventory>();
  ASSERT_TRUE(w.loadScene("forest"));
  w.frame(1.0f / 60.0f);
  const CarController& car = *w.findObjectOfType<CarController>();
  const GameUIView& view = *w.findObjectOfType<GameUIView>();
  ASSERT_NE(view._angleText.get(), nullptr);
  int drifting = 0, wrong = 0;
  std::string first;
  // 2400 frames, 40 seconds of driving; frames without a drift are not compared.
  for (int i = 0; i < 60 * 40; ++i) {
    w.frame(1.0f / 60.0f);
    if (!car.IsDrifting()) continue;
    ++drifting;
    // The sign is dropped before rounding down, so a slip of -0.5 rad, 28.65 degrees, must read 28
    // whichever way the car slides.
    const int degrees = static_cast<int>(std::floor(std::fabs(car.GetVelocityAngleSigned()) * engine::math::kRad2Deg));
    // The two bytes are the degree sign in UTF-8.
    const std::string expected = std::to_string(degrees) + "\xC2\xB0";
    const std::string shown(view._angleText.get()->text());
    // Counts each mismatch but keeps only the first one's text, so a failure prints one line, not
    // hundreds.
    if (shown != expected && ++wrong == 1) first = "frame " + std::to_string(i) + ": " + shown + ", car " + expected;
  }
  // Over ten seconds of drift in total; without this a run that never drifted would pass with
  // nothing compared.
  EXPECT_GT(drifting, 600) << "the autopilot drifts through the bends";
  EXPECT_EQ(wrong, 0) << first;
}

} // namespace
