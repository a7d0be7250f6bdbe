/*
 * Evaluates a linear and an eased curve between and beyond their keys, and a curve without keys,
 * which gives 0.
 */
#include "engine/core/Curve.h"

#include <gtest/gtest.h>

using engine::Curve;

TEST(Curve, LinearEaseAndHeldEnds) {
  Curve lin = Curve::linear(0, 0, 2, 10);
  // At 0.25 the ease gives 3 · 0.0625 - 2 · 0.015625 = 0.15625.
  Curve ease = Curve::easeInOut(0, 0, 1, 1);
  struct Case {
    const Curve* curve;
    float t, want;
    const char* what;
  } cases[] = {
      {&lin, 1.0f, 5.0f, "linear midpoint"},
      {&lin, 0.5f, 2.5f, "linear quarter"},
      {&lin, -1.0f, 0.0f, "held before the first key"},
      {&lin, 5.0f, 10.0f, "held after the last key"},
      {&ease, 0.5f, 0.5f, "ease midpoint"},
      {&ease, 0.25f, 0.15625f, "ease quarter is 3s^2 - 2s^3"},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->evaluate(c.t), c.want, 1e-5f) << c.what;
  EXPECT_EQ(Curve().evaluate(3), 0.0f);
}
