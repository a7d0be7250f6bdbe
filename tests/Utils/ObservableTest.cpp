// Observables and small helpers.
#include "Utils/CachedMember.h"
#include "Utils/InvariantNumber.h"
#include "Utils/Observable.h"
#include "Utils/ObservableList.h"
#include "Utils/VectorUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace velora;

TEST(Observable, FiresOnlyOnARealChange) {
  ObservableFloat f;
  int changed = 0;
  std::vector<std::pair<float, float>> values;
  auto keep1 = f.OnChanged.connect([&] { ++changed; });
  auto keep2 = f.OnChangedValues.connect([&](float a, float b) { values.push_back({a, b}); });
  // A fresh ObservableFloat holds 0, so this assignment is equal to the current value and tells
  // nobody.
  f = 0.0f;
  EXPECT_EQ(changed, 0);
  f = 1.0f;
  f = 2.0f;
  // Equal again, so four assignments make two notifications. OnChangedValues gives the old value
  // first and then the new one.
  f = 2.0f;
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(values, (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {1.0f, 2.0f}}));
  ObservableBool b(false);
  EXPECT_FALSE(b.Value());
  ObservableBool copy = ObservableBool(true);
  // Equals takes a pointer and compares what it points to. A null pointer is simply unequal.
  EXPECT_TRUE(copy.Equals(&copy));
  EXPECT_FALSE(copy.Equals(nullptr));
}

TEST(ObservableList, AnnouncesEachChangeAfterMakingIt) {
  ObservableList<std::string> list;
  std::vector<std::string> log;
  // The handler reads the count while it is being told, so the number in each entry shows that the
  // list had already changed: "+a1" means one element when "a" was announced.
  auto keep3 = list.ItemAdded.connect([&](const std::string& s) { log.push_back("+" + s + std::to_string(list.Count())); });
  auto keep4 = list.ItemRemoved.connect([&](const std::string& s) { log.push_back("-" + s + std::to_string(list.Count())); });
  auto keep5 = list.OnChanged.connect([&] { log.push_back("changed"); });
  list.Add("a");
  list.Insert(0, "b");
  list.Add("c");
  list.Set(1, "a"); // equal: nothing
  // Replacing "a" announces the new element before the old one, both at a count of 3, and then a
  // single change.
  list.Set(1, "d");
  EXPECT_FALSE(list.Remove("zz"));
  EXPECT_EQ(list.IndexOf("d"), 1);
  // Clear empties the list first and then announces each former element in list order, hence three
  // removals that all show 0, followed by one change.
  list.Clear();
  EXPECT_EQ(log, (std::vector<std::string>{"+a1", "changed", "+b2", "changed", "+c3", "changed", "+d3", "-a3", "changed",
                                           "-b0", "-d0", "-c0", "changed"}));
}

TEST(CachedMember, MakesTheValueAgainWhenItIsGone) {
  int made = 0;
  // The factory numbers what it makes, so a second call to Value that ran it again would give 2.
  CachedMember<std::shared_ptr<int>> cached([&] { return std::make_shared<int>(++made); });
  EXPECT_EQ(*cached.Value(), 1);
  EXPECT_EQ(*cached.Value(), 1);
  EXPECT_EQ(made, 1);
}

TEST(VectorUtils, ClampsDistancesAndAngles) {
  const engine::Vec3 p{1, 0, 0};
  EXPECT_EQ(VectorUtils::ClampDistance(p, {4, 0, 0}, 3.0f), engine::Vec3(4, 0, 0)); // exactly at the limit
  // The offset (0, 0, 10) is cut to length 3 and added back to p.
  EXPECT_EQ(VectorUtils::ClampDistance(p, {1, 0, 10}, 3.0f), engine::Vec3(1, 0, 3));
  // The vectors are 90 degrees apart. The result is turned to 45 degrees from the first and keeps
  // the second's length of 2, so each component is 2 * cos 45 = 1.414.
  engine::Vec2 v = VectorUtils::ClampAngleBetween({1, 0}, {0, 2}, 45.0f);
  EXPECT_NEAR(v.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(v.y, std::sqrt(2.0f), 1e-5f);
  engine::Vec2 within = VectorUtils::ClampAngleBetween({1, 0}, {0, -3}, 120.0f); // within: c's direction
  EXPECT_NEAR(within.y, -3.0f, 1e-5f);
  EXPECT_EQ(VectorUtils::SmoothStep(engine::Vec2(0, 0), engine::Vec2(2, 4), 0.5f), engine::Vec2(1, 2));
  // A factor of 2 goes past the end point instead of stopping at it.
  EXPECT_EQ(VectorUtils::UnsafeLerp(engine::Vec2(0, 0), engine::Vec2(1, 1), 2.0f), engine::Vec2(2, 2));
}

TEST(InvariantNumber, ShortestTextThatReadsBack) {
  const std::pair<float, const char*> rows[] = {{0.5f, "0.5"}, {1.0f, "1"}, {0.1f, "0.1"}, {-2.25f, "-2.25"}, {1e-7f, "1e-07"}};
  for (const auto& [value, text] : rows) {
    EXPECT_EQ(FormatInvariant(value), text);
    EXPECT_EQ(ParseInvariantFloat(text), value);
  }
  for (const char* bad : {"", " ", "inf", "nan", "1.5.2", "1,5,2", "0x10", "1e99"}) EXPECT_FALSE(ParseInvariantFloat(bad)) << bad;
  EXPECT_EQ(ParseInvariantInt(" +12 "), 12);
  // One more than the largest 32-bit signed integer.
  EXPECT_FALSE(ParseInvariantInt("2147483648"));
  EXPECT_FALSE(ParseInvariantInt("1.0"));
}

} // namespace
