// The small interface behaviours: a panel slides to goals about its designed
// place; the steering bar lies along x; an empty range shows an empty bar; a
// pulse of period 0 leaves the scale alone; the balancing notice shows once, to
// returning players only; what follows a folding slot closes up without a gap.
#include "app/SystemsFixture.h"
#include "inventory/PlayerInventory.h"
#include "ui/ContinuousSquashStretch.h"
#include "ui/FoldingSlot.h"
#include "ui/ImageSlider.h"
#include "ui/ShowBalancingChangesPopup.h"
#include "ui/SteeringSlider.h"
#include "ui/UISlide.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;
using engine::Vec2;

// Runs small interface components on an 800 by 600 canvas in a memory-only world, stepping frames
// by hand and comparing positions, sizes and scales with values worked out from the design. Most
// tests place an element, add the component, set its fields and only then run frames, so that its
// first update sees the settings. The balancing notice needs stored data and a restart, so its
// test builds a systems world of its own instead of using this fixture.
struct Ui : ::testing::Test {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas", 0, Vec2(800.0f, 600.0f));
  Ui() {
    // The screen has the same size as the canvas, so fractions of the screen and canvas units can
    // be compared directly in the tests.
    world.input().screenWidth = 800;
    world.input().screenHeight = 600;
  }
  engine::GameObject& Element(Vec2 size, Vec2 position = Vec2(0.0f)) {
    engine::GameObject& o = engine::ui::createElement(world, "Element", canvas.transform(), size);
    engine::ui::rectOf(o).setAnchoredPosition(position);
    return o;
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

TEST_F(Ui, ASlideStartsOffItsPlaceAndComesBackToIt) {
  engine::GameObject& o = Element({200.0f, 100.0f}, {40.0f, 250.0f}); // designed away from the anchor
  auto& slide = o.addComponent<UISlide>();
  // Goals are counted in steps of one and a half element sizes from the designed place: y = 1 is
  // 1.5 x 100 = 150 units up, and x = -1 further down is 1.5 x 200 = 300 units left, ending at 40
  // - 300 = -260.
  slide.startPosition = {0.0f, 1.0f};
  Frames(1);
  auto& rect = engine::ui::rectOf(o);
  EXPECT_NEAR(rect.anchoredPosition().y, 250.0f + 150.0f, 1e-3f) << "one and a half heights up";
  slide.SlideToCenter();
  Frames(120);
  EXPECT_NEAR(rect.anchoredPosition().x, 40.0f, 1e-3f) << "back where it was designed";
  EXPECT_NEAR(rect.anchoredPosition().y, 250.0f, 1e-3f);
  slide.SlideTo({-1.0f, 0.0f});
  Frames(1, 1.0f); // a long frame lands on the goal, not past it
  EXPECT_NEAR(rect.anchoredPosition().x, 40.0f - 300.0f, 1e-3f);
}

TEST_F(Ui, TheSteeringBarLiesAlongXAndFollowsTheFinger) {
  engine::GameObject& bar = Element({400.0f, 12.0f});
  auto& rect = engine::ui::rectOf(bar);
  // With both anchors at the bottom centre, sizeDelta is the bar's full size and its position is
  // measured from the middle of the bottom edge.
  rect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  engine::GameObject& pointer = engine::ui::createElement(world, "Pointer", bar.transform(), Vec2(30.0f));
  auto& slider = canvas.addComponent<SteeringSlider>();
  slider.sliderContainer = rect;
  slider.steeringPointer = engine::ui::rectOf(pointer);
  slider.canvas = engine::ui::rectOf(canvas);
  Frames(1);
  // The finger's place runs from -1 to 1 across the screen. So x = 0.25 is 0.25 x 400 = 100 right
  // of centre, and y = -0.5 is halfway between the bottom edge and the centre, 150 up. The last
  // argument, -1, sends the pointer to the positive end, at half of 480.
  slider.UpdateParameters(true, {0.25f, -0.5f}, 0.6f, -1.0f);
  Frames(60);
  EXPECT_NEAR(rect.sizeDelta().x, 480.0f, 1e-3f) << "0.6 of the 800-unit width long";
  EXPECT_EQ(rect.sizeDelta().y, 12.0f) << "as thick as designed";
  EXPECT_EQ(slider.maxSteeringSliderWidth, 480);
  EXPECT_NEAR(rect.anchoredPosition().x, 0.25f * 400.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 0.5f * 300.0f, 1e-3f);
  EXPECT_NEAR(engine::ui::rectOf(pointer).anchoredPosition().x, 240.0f, 1.0f) << "full lock at the bar's end";
}

TEST_F(Ui, ABarWithAnEmptyRangeShowsEmpty) {
  engine::GameObject& o = Element({300.0f, 20.0f});
  auto& bar = o.addComponent<ImageSlider>();
  auto& rect = engine::ui::rectOf(o);
  // The left edge is taken before any value is set, as the fixed point the fill is measured from:
  // half of 300 puts the right edge 150 beyond it.
  const float left = rect.offsetMin().x;
  bar.SetValueInstant(0.5f);
  EXPECT_NEAR(rect.offsetMax().x, left + 150.0f, 1e-3f);
  // With both limits at 1 the range has no width, so a plain (value - min) / (max - min) would be
  // 0 / 0. The bar must collapse onto its left edge instead, even though the value equals the
  // maximum.
  bar.SetMinValue(1.0f);
  bar.SetMaxValue(1.0f);
  bar.SetValueInstant(1.0f);
  EXPECT_NEAR(rect.offsetMax().x, left, 1e-3f);
}

TEST_F(Ui, APulseOfPeriodZeroLeavesTheScaleAlone) {
  engine::GameObject& o = Element({10.0f, 10.0f});
  o.transform().setLocalScale(engine::Vec3(2.0f));
  auto& pulse = o.addComponent<ContinuousSquashStretch>();
  // A phase found by dividing by this period would not be finite, and one such frame would spoil
  // the scale.
  pulse._cyclePeriod = 0.0f;
  Frames(5);
  EXPECT_EQ(o.transform().localScale(), engine::Vec3(2.0f));
  pulse._cyclePeriod = 2.0f;
  // Starting from zero makes the phase known: 30 frames are 0.5 s of a 2 s period. The peak is
  // 1.1, not 2.2, so the swing does not multiply the earlier scale of 2.
  pulse._timer = 0.0f;
  Frames(30); // a quarter period: the top of the swing
  EXPECT_NEAR(o.transform().localScale().x, 1.1f, 1e-3f);
}

TEST_F(Ui, WhatFollowsAFoldingSlotClosesUpAsItsContentFoldsAndGoes) {
  engine::GameObject& column = Element({400.0f, 400.0f});
  auto& group = column.addComponent<engine::ui::VerticalLayoutGroup>();
  group.spacing = 10.0f;
  // Otherwise the rows would share the column's spare height and the distances below would no
  // longer be sums of their own heights and spacing.
  group.childForceExpandHeight = false;
  auto row = [&](const char* name) -> engine::GameObject& {
    engine::GameObject& o = engine::ui::createElement(world, name, column.transform(), Vec2(400.0f, 50.0f));
    o.addComponent<engine::ui::LayoutElement>().preferredHeight = 50.0f;
    return o;
  };
  engine::GameObject& above = row("Above");
  // The column stacks its children in creation order, so the slot has to be created between the
  // two rows.
  engine::GameObject& slotObject = engine::ui::createElement(world, "Slot", column.transform(), Vec2(400.0f, 60.0f));
  engine::GameObject& content = engine::ui::createElement(world, "Offer", slotObject.transform(), Vec2(400.0f, 60.0f));
  auto& slot = slotObject.addComponent<FoldingSlot>();
  slot.content = content;
  slot.height = 60.0f;
  engine::GameObject& below = row("Below");
  // Positions grow upwards, so the upper row minus the lower one gives a positive distance between
  // their centres.
  auto gap = [&] {
    return engine::ui::rectOf(above).anchoredPosition().y - engine::ui::rectOf(below).anchoredPosition().y;
  };
  struct Case {
    float scaleY;
    bool active;
    float centres; // from the row above to the row below
  };
  // Half a row on either side adds 25 + 25. An open slot gives 130 in all and a half-folded one
  // 100. At zero height, or with the content inactive at full scale, one of the two spacings must
  // go as well, leaving 60.
  for (const Case& c : {Case{1.0f, true, 25.0f + 10.0f + 60.0f + 10.0f + 25.0f},
                        Case{0.5f, true, 25.0f + 10.0f + 30.0f + 10.0f + 25.0f},
                        Case{0.0f, true, 25.0f + 10.0f + 25.0f}, // folded flat: no spacing either
                        Case{1.0f, false, 25.0f + 10.0f + 25.0f}}) {
    content.transform().setLocalScale(engine::Vec3(1.0f, c.scaleY, 1.0f));
    content.setActive(c.active);
    Frames(2);
    EXPECT_NEAR(gap(), c.centres, 1e-3f) << "scale " << c.scaleY << (c.active ? "" : ", gone");
  }
}

TEST(BalancingNotice, ShowsOnceToAReturningPlayerOnly) {
  testing_support::SystemsWorld systems;
  engine::World& world = systems.world();
  auto make = [&] {
    engine::GameObject& o = world.createObject("Notice");
    o.addComponent<ShowBalancingChangesPopup>();
    world.frame(1.0f / 60.0f);
    return &o;
  };
  EXPECT_FALSE(make()->activeSelf()) << "a new player never sees it";
  // Clears whatever the first notice stored, so that the second one is decided by the tutorial
  // flag alone.
  systems.preferences().deleteKey(ShowBalancingChangesPopup::kShownKey);
  systems.system<PlayerInventory>().SetHasCompletedTutorial(true);
  engine::GameObject* notice = make();
  EXPECT_TRUE(notice->activeSelf()) << "a returning player does";
  notice->getComponent<ShowBalancingChangesPopup>()->HideSmooth();
  // Without this save the flag could be lost in the restart, and the last check would pass merely
  // because the player looked new.
  systems.system<PlayerInventory>().Save();
  systems.restart();
  systems.system<PlayerInventory>();
  engine::GameObject& again = systems.world().createObject("Notice");
  again.addComponent<ShowBalancingChangesPopup>();
  systems.world().frame(1.0f / 60.0f);
  EXPECT_FALSE(again.activeSelf()) << "never again";
}

} // namespace
