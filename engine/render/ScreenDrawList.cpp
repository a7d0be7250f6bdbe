/*
 * Collects triangles into shared vertex and index arrays, plus commands that each cover a
 * contiguous range of the indices. Index runs pass through commandFor, which extends the last
 * command while texture, clip and effect stay the same and opens a new one otherwise. The clip
 * stack and current effect apply to later runs, so they must be set before the geometry they
 * affect.
 */
#include "engine/render/ScreenDrawList.h"

#include <algorithm>

namespace engine {

void ScreenDrawList::clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
  effect_ = {};
  usesStencil_ = false;
}

// Must run before the caller appends its indices, because a new command takes the current index
// count as its start. The returned reference lasts only until another command is added.
ScreenDrawList::Command& ScreenDrawList::commandFor(const TexturePtr& texture) {
  bool clipped = !clips_.empty();
  ScreenRect clip = clipped ? clips_.back() : ScreenRect{};
  if (!commands_.empty()) {
    Command& last = commands_.back();
    bool sameClip = last.clipped == clipped && (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                                             last.clip.width == clip.width &&
                                                             last.clip.height == clip.height));
    if (last.texture == texture && sameClip && last.effect == effect_) return last;
  }
  Command c;
  c.texture = texture;
  c.firstIndex = static_cast<std::uint32_t>(indices_.size());
  c.clipped = clipped;
  c.clip = clip;
  c.effect = effect_;
  // Updating the flag only here is enough: a run merged above has the same effect as a command
  // already counted, and an effect that is set but never drawn with does not count.
  usesStencil_ = usesStencil_ || effect_.usesStencil();
  commands_.push_back(std::move(c));
  return commands_.back();
}

void ScreenDrawList::addQuad(const ScreenRect& r, const Color& c, const TexturePtr& texture, const ScreenRect& uv) {
  std::uint32_t packed = color::pack(c);
  ScreenVertex v[4] = {
      {{r.x, r.y}, {uv.x, uv.y}, packed},
      {{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, packed},
      {{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, packed},
      {{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, packed},
  };
  static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  addTriangles(v, 4, idx, 6, texture);
}

void ScreenDrawList::addTriangles(const ScreenVertex* vertices, std::size_t vertexCount,
                                  const std::uint32_t* indices, std::size_t indexCount,
                                  const TexturePtr& texture) {
  if (indexCount == 0) return;
  Command& cmd = commandFor(texture);
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  // Out-of-range indices are clamped to the last vertex passed: with 4 vertices at base 8, index 9
  // becomes 8 + 3 = 11.
  for (std::size_t i = 0; i < indexCount; ++i)
    indices_.push_back(base + std::min<std::uint32_t>(indices[i], static_cast<std::uint32_t>(vertexCount - 1)));
  cmd.indexCount += static_cast<std::uint32_t>(indexCount);
}

std::uint32_t ScreenDrawList::addVertices(const ScreenVertex* vertices, std::size_t count) {
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  return base;
}

void ScreenDrawList::addIndices(const std::uint32_t* indices, std::size_t count, std::uint32_t base,
                                const TexturePtr& texture) {
  if (count == 0) return;
  Command& cmd = commandFor(texture);
  for (std::size_t i = 0; i < count; ++i) indices_.push_back(base + indices[i]);
  cmd.indexCount += static_cast<std::uint32_t>(count);
}

void ScreenDrawList::pushClip(const ScreenRect& r) {
  if (clips_.empty()) {
    clips_.push_back(r);
    return;
  }
  // Nested clips keep only what both allow.
  const ScreenRect& o = clips_.back();
  // For example, x 10 width 50 inside x 0 width 40 gives x0 = 10, x1 = 40 and width 30. Rectangles
  // that do not overlap give size 0 rather than a negative one.
  float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
  float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
  clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void ScreenDrawList::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

} // namespace engine
