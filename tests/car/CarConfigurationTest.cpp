// The tuning record's surface look-ups and top speed.
#include "car/CarConfiguration.h"

#include <gtest/gtest.h>

using namespace velora;

namespace {

// Looks surfaces up in three tuning records, one with duplicates, one empty and one with the
// default list, and compares the entry that comes back. A second test pins the default list's
// order and the top speed. The two belong together: the look-up takes the first match, so order
// decides the result.
TEST(CarConfiguration, SurfaceLookUpTakesTheFirstEntryElseTheDefault) {
  CarConfiguration dup;
  dup.SurfaceTypeConfigurations = {{SurfaceType::dirt, 0.7f, 0.2f}, {SurfaceType::dirt, 0.1f, 0.9f}};
  CarConfiguration empty;
  // A new record already holds four entries, so an empty list has to be made.
  empty.SurfaceTypeConfigurations.clear();
  const CarConfiguration standard;
  struct Case {
    const char* what;
    // A reference, so the records above must outlive the table.
    const CarConfiguration& record;
    SurfaceType asked;
    SurfaceType surface;
    float grip, score;
  } cases[] = {
      {"default list: tarmac", standard, SurfaceType::tarmac, SurfaceType::tarmac, 1, 1},
      {"default list: dirt", standard, SurfaceType::dirt, SurfaceType::dirt, 0.5f, 0.5f},
      {"default list: ground without road properties", standard, SurfaceType::unspecified, SurfaceType::unspecified,
       0.1f, 0.1f},
      {"default list: air", standard, SurfaceType::none, SurfaceType::none, 0, 0},
      {"duplicates: the earlier wins", dup, SurfaceType::dirt, SurfaceType::dirt, 0.7f, 0.2f},
      {"missing entry on the ground gives the default", dup, SurfaceType::tarmac, SurfaceType::none, 0, 0},
      {"empty list gives the default", empty, SurfaceType::tarmac, SurfaceType::none, 0, 0},
  };
  for (const Case& c : cases) {
    const SurfaceTypeConfiguration& s = c.record.GetSurfaceTypeConfiguration(c.asked);
    // The type tells a real entry from the fallback: asking for tarmac where it is missing returns
    // none, with both multipliers 0.
    EXPECT_EQ(s.SurfaceType, c.surface) << c.what;
    EXPECT_FLOAT_EQ(s.GripMultiplier, c.grip) << c.what;
    EXPECT_FLOAT_EQ(s.ScoreMultiplier, c.score) << c.what;
  }
}

TEST(CarConfiguration, DefaultListOrderAndMaxSpeed) {
  CarConfiguration c;
  // Stops the test here on a wrong size, as the indexing below would run past the end.
  ASSERT_EQ(c.SurfaceTypeConfigurations.size(), 4u);
  EXPECT_EQ(c.SurfaceTypeConfigurations[0].SurfaceType, SurfaceType::none);
  EXPECT_EQ(c.SurfaceTypeConfigurations[1].SurfaceType, SurfaceType::unspecified);
  EXPECT_EQ(c.SurfaceTypeConfigurations[2].SurfaceType, SurfaceType::tarmac);
  EXPECT_EQ(c.SurfaceTypeConfigurations[3].SurfaceType, SurfaceType::dirt);
  EXPECT_FLOAT_EQ(c.GetMaxSpeed(), 50.0f);
  c.TopSpeedMultiplier = 0.5f;
  // The multiplier is applied at the call: 50 x 0.5 = 25, with no other step after changing the
  // field.
  EXPECT_FLOAT_EQ(c.GetMaxSpeed(), 25.0f);
}

} // namespace
