/*
 * Climbs from the decoration's own object to the root and takes the first seeded source; an
 * unseeded one is passed over and the climb goes on.
 */
#include "camera/DecorationRandom.h"

#include "app/RandomHelper.h"

#include "engine/core/World.h"

namespace velora {

RandomUtil* DecorationRandom::For(const engine::Component& decoration) {
  for (const engine::Transform* t = &decoration.transform(); t; t = t->parent())
    if (auto* source = t->gameObject().getComponent<DecorationRandom>())
      if (RandomUtil* random = source->Random()) return random;
  if (RandomHelper* helper = RandomHelper::Instance(decoration.world())) return &helper->RandomUtil();
  return nullptr;
}

} // namespace velora
