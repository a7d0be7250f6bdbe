// Every component type the game adds copies within the copied tree.
#include "content/Content.h"

#include "support/ComponentCopies.h"
#include "support/TestWorld.h"

#include "engine/core/Component.h"

#include <gtest/gtest.h>

namespace {

TEST(ComponentCopies, EveryTypeTheGameAddsCopiesWithinTheCopiedTree) {
  testing_support::TestWorld world;
  content::registerScenes(world.sceneRegistry()); // links in every scene, and so what it adds
  ASSERT_GT(engine::componentTypes().size(), 100u);
  testing_support::expectEveryListedTypeCopiesWithinItsTree();
}

} // namespace
