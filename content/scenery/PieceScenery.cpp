/*
 * Dresses a laid road piece with props. start() seeds the piece's random source from its number
 * and walks the anchors; at each, PlaceAt() may put one prop further out and one on the verge. The
 * same seed gives the same dressing only while the order of the anchors and of the random draws
 * stays as it is.
 */
#include "content/scenery/PieceScenery.h"

#include "content/look/Ground.h"
#include "content/scenery/SceneryKit.h"

#include "camera/DecorationRandom.h"
#include "road/VeloraRoadSection.h"

#include "engine/core/World.h"

#include <string_view>
#include <vector>

namespace content {

using namespace engine;

namespace {

GameObject& Place(World& world, const GameObject& prop, Transform& anchor, const Vec3& local, float yawDegrees) {
  GameObject& copy = world.instantiate(prop, &anchor);
  copy.transform().setLocalPosition(local);
  // The prop's own rotation is applied first and the yaw after it, so a template that is tilted or
  // turned keeps that under its anchor.
  copy.transform().setLocalRotation(math::euler(0.0f, yawDegrees, 0.0f) * prop.transform().localRotation());
  return copy;
}

} // namespace

void PieceScenery::start() {
  const SceneryKit* k = kit.get();
  auto* source = getComponent<velora::DecorationRandom>();
  Transform* anchors = transform().find("Prop Anchors");
  if (!k || !source || !anchors) return;
  auto* section = getComponent<velora::VeloraRoadSection>();
  source->Seed(k->PieceSeed(section ? section->N : 0));
  velora::RandomUtil& random = *source->Random();
  // Walk a copy: the props become children of the anchors, not of the list.
  std::vector<Transform*> list = anchors->children();
  for (Transform* anchor : list) {
    const std::string_view name = anchor->gameObject().name();
    PlaceAt(*anchor, name.starts_with("Left") ? -1.0f : 1.0f, *k, random);
  }
}

void PieceScenery::PlaceAt(Transform& anchor, float side, const SceneryKit& k, velora::RandomUtil& random) {
  // Props face the road along their +x: on the right-hand side they turn round.
  const float facing = side < 0.0f ? 0.0f : 180.0f;
  if (!k.outside.empty()) {
    // Room for 15 slots plus the empty choice, whose weight sits at index n; picking n leaves the
    // spot bare.
    float weights[16];
    const std::size_t n = std::min<std::size_t>(k.outside.size(), 15);
    for (std::size_t i = 0; i < n; ++i) weights[i] = k.outside[i].weight;
    weights[n] = k.emptyWeight;
    const auto pick = static_cast<std::size_t>(random.RandomWeightedChoiceIndex(n + 1, {weights, n + 1}));
    // Drawn even when nothing will stand here, so the number of draws before the verge's doesn't
    // depend on the pick.
    const float setback = random.Value(), along = random.SignedValue();
    if (pick < n && k.outside[pick].prop) {
      const SceneryKit::Slot& slot = k.outside[pick];
      const float out = slot.setbackMin + (slot.setbackMax - slot.setbackMin) * setback;
      GameObject& prop = Place(world(), *slot.prop, anchor, {side * out, 0.0f, along * k.alongJitter}, facing);
      // Beside the road the props stand on the field, whatever the road's height.
      Vec3 p = prop.transform().position();
      p.y = kGroundHeight;
      prop.transform().setPosition(p);
      // A lamp's light falls on the road, which is not the field's height on crests.
      if (Transform* pool = prop.transform().find(kLightPoolName)) {
        Vec3 q = pool->position();
        // This comes after the prop's move, which carried the pool along as its child. The 3 cm
        // keep it clear of the surface.
        q.y = anchor.position().y + 0.03f;
        pool->setPosition(q);
      }
      prop.setActive(true);
    }
  }
  if (k.verge.empty() || !random.RandomChance(k.vergeChance)) return;
  float weights[16];
  const std::size_t n = std::min<std::size_t>(k.verge.size(), 16);
  for (std::size_t i = 0; i < n; ++i) weights[i] = k.verge[i].weight;
  const auto pick = static_cast<std::size_t>(random.RandomWeightedChoiceIndex(n, {weights, n}));
  const float along = random.SignedValue(), turn = random.SignedValue();
  if (!k.verge[pick].prop) return;
  // The minus sign leads from the anchor back towards the road: on the left, where side is -1, the
  // inset counts along +x.
  GameObject& prop = Place(world(), *k.verge[pick].prop, anchor, {-side * k.vergeInset, 0.0f, along * k.alongJitter},
                           facing + turn * 25.0f);
  prop.setActive(true);
}

} // namespace content
