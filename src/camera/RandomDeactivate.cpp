/*
 * Makes one draw at start; with no random source the object stays active.
 */
#include "camera/RandomDeactivate.h"

#include "camera/DecorationRandom.h"

#include "engine/core/World.h"

namespace velora {

void RandomDeactivate::start() {
  RandomUtil* random = DecorationRandom::For(*this);
  if (random && random->RandomChance(deactivateChance)) gameObject().setActive(false);
}

} // namespace velora
