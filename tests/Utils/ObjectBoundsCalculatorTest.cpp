// The combined box of an object's colliders, measured again as the tree changes.
#include "Utils/ObjectBoundsCalculator.h"

#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;

TEST(ObjectBoundsCalculator, EachMeasureSeesOnlyTheTreeAsItIsNow) {
  testing_support::TestWorld world;
  engine::GameObject& root = world.createObject("Root");
  root.addComponent<engine::BoxCollider>();
  engine::GameObject& far = world.createObject("Far", &root.transform());
  // With both boxes at their default size, each reaches 0.5 from its object, so the far one ends
  // at 10 + 0.5 = 10.5 and the root's own begins at -0.5.
  far.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
  far.addComponent<engine::BoxCollider>();
  auto& bounds = root.addComponent<ObjectBoundsCalculator>();

  bounds.RecalculateBounds();
  EXPECT_NEAR(bounds.GetBounds().max().x, 10.5f, 1e-4f);
  EXPECT_NEAR(bounds.GetBounds().min().x, -0.5f, 1e-4f);

  // The second measure must start from nothing. If it grew the box it had before, the far edge
  // would still be 10.5 after the far object is switched off.
  far.setActive(false);
  bounds.RecalculateBounds();
  EXPECT_NEAR(bounds.GetBounds().max().x, 0.5f, 1e-4f);
  EXPECT_NEAR(bounds.GetBounds().min().x, -0.5f, 1e-4f);
}

} // namespace
