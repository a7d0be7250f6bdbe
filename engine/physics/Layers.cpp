/*
 * Keeps the layer names and a symmetric 32 by 32 collision matrix, stored as one 32-bit row per
 * layer. Name lookups build the masks that queries filter with, while setCollide edits the matrix
 * and raises a version number when a bit changes. Layer numbers outside 0 to 31 are caught before
 * they index an array or shift a bit.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
} // namespace

Layers::Layers() {
  names_[kLayerDefault] = "Default";
  names_[kLayerTransparentFX] = "TransparentFX";
  names_[kLayerIgnoreRaycast] = "Ignore Raycast";
  names_[kLayerWater] = "Water";
  names_[kLayerUI] = "UI";
  matrix_.fill(0xffffffffu);
}

void Layers::setName(int layer, std::string name) {
  if (!validLayer(layer)) {
    log::error("Physics: no layer " + std::to_string(layer) + " to name (layers are 0 to 31)");
    return;
  }
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Layers::name(int layer) const {
  static const std::string empty;
  return validLayer(layer) ? names_[static_cast<std::size_t>(layer)] : empty;
}

int Layers::fromName(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first
  // unnamed layer, which is 3 after construction.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) const {
  LayerMask m;
  for (std::string_view n : names) {
    int layer = fromName(n);
    if (layer < 0) log::warning("Physics: no layer named \"" + std::string(n) + "\"");
    else m |= LayerMask::of(layer);
  }
  return m;
}

bool Layers::collide(int a, int b) const {
  if (!validLayer(a) || !validLayer(b)) return false;
  return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Layers::setCollide(int a, int b, bool collide) {
  if (!validLayer(a) || !validLayer(b)) {
    log::error("Physics: layers " + std::to_string(a) + " and " + std::to_string(b) + " are not both in 0 to 31");
    return;
  }
  auto set = [collide](std::uint32_t& row, int bit) {
    if (collide) row |= 1u << bit;
    else row &= ~(1u << bit);
  };
  // Both rows are written so that either argument order reads the same answer: for a = 3 and b =
  // 5, bit 5 of row 3 and bit 3 of row 5 change. The old rows are kept to leave the version alone
  // when the call repeats a setting.
  std::uint32_t beforeA = matrix_[static_cast<std::size_t>(a)], beforeB = matrix_[static_cast<std::size_t>(b)];
  set(matrix_[static_cast<std::size_t>(a)], b);
  set(matrix_[static_cast<std::size_t>(b)], a);
  if (beforeA != matrix_[static_cast<std::size_t>(a)] || beforeB != matrix_[static_cast<std::size_t>(b)]) ++matrixVersion_;
}

LayerMask Layers::collisionMask(int layer) const {
  return validLayer(layer) ? LayerMask{matrix_[static_cast<std::size_t>(layer)]} : LayerMask::none();
}

} // namespace engine
