/*
 * Randomises the object once in start(), with its draws taken in a fixed order: size, turn, then
 * material. Without a random source the prop stays as authored.
 */
#include "camera/TreeModifier.h"

#include "camera/DecorationRandom.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <stdexcept>
#include <string>

namespace velora {

using engine::Vec3;

void TreeModifier::start() {
  RandomUtil* random = DecorationRandom::For(*this);
  if (!random) return;
  engine::Transform& t = transform();
  const float initialScaleY = t.localScale().y;

  // All three are drawn even when the scale is locked, so the flag does not shift the draws that
  // follow.
  const float r1 = random->Value(), r2 = random->Value(), r3 = random->Value();
  const Vec3 euler = t.localEulerAngles();
  t.setLocalEulerAngles(Vec3(euler.x, random->Value() * 360.0f, euler.z));
  const Vec3 r = lockScaleComponents ? Vec3(r1) : Vec3(r1, r2, r3);
  // A draw of 0.75 with a multiplier of 0.1 gives a factor of 1.05.
  t.setLocalScale(t.localScale() * (Vec3(1.0f) + maxSizeMultiplier * (r * 2.0f - Vec3(1.0f))));
  t.translate(t.up() * (-0.5f * (t.localScale().y - initialScaleY)), engine::Space::world);

  if (materials.empty()) return;
  auto* renderer = getComponent<engine::MeshRenderer>();
  if (!renderer) return;
  // If the choice throws, the renderer keeps its current material.
  try {
    renderer->setMaterial(random->RandomWeightedChoice(materials, materialWeights));
  } catch (const std::invalid_argument& e) {
    engine::log::error("TreeModifier on '" + gameObject().name() + "': " + e.what());
  }
}

} // namespace velora
