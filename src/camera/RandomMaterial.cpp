/*
 * Draws one material at start and sets it on the renderers it finds; without a random source or
 * materials, nothing changes.
 */
#include "camera/RandomMaterial.h"

#include "camera/DecorationRandom.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace velora {

void RandomMaterial::start() {
  RandomUtil* random = DecorationRandom::For(*this);
  if (!random || materials.empty()) return;
  const engine::MaterialPtr& material = random->RandomChoice(materials);
  if (auto* renderer = getComponent<engine::MeshRenderer>()) renderer->setMaterial(material);
  // Only child 0 is considered, and it gets the same material, not a second draw.
  if (!changeChildMaterial || transform().childCount() == 0) return;
  if (auto* renderer = transform().child(0).gameObject().getComponent<engine::MeshRenderer>())
    renderer->setMaterial(material);
}

} // namespace velora
