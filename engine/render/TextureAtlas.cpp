#include "engine/render/TextureAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// Empty texels around each picture keep bilinear filtering and mipmaps from
// bleeding neighbours into it.
constexpr int kPadding = 2;
// Cached shelves are made in steps of this many texels, so that pictures of
// nearby heights (one font size's glyphs) share them.
constexpr int kShelfStep = 8;

/// Whether a picture of height h sits on a shelf of the given height without wasting most of it.
bool snug(int h, int shelfHeight) { return h <= shelfHeight && shelfHeight <= std::max(h + kShelfStep, h * 3 / 2); }
} // namespace

TextureAtlas::TextureAtlas(int pageSize, std::size_t pageLimit)
    : pageSize_(std::clamp(pageSize, 64, 4096)), pageLimit_(pageLimit) {}

std::size_t TextureAtlas::addPage() {
  Page p;
  p.texture = std::make_shared<Texture2D>(pageSize_, pageSize_);
  p.texture->rowsInUse = 0;
  // Transparent white: filtering at a picture's edge fades it out without darkening it.
  for (std::size_t i = 3; i < p.texture->pixels.size(); i += 4) p.texture->pixels[i] = 0;
  pages_.push_back(std::move(p));
  return pages_.size() - 1;
}

TextureAtlas::Shelf* TextureAtlas::addShelf(std::size_t page, int y, int height, bool kept) {
  Shelf* s = nullptr;
  for (Shelf& free : shelves_)
    if (!free.live) {
      s = &free;
      break;
    }
  if (!s) s = &shelves_.emplace_back();
  s->page = page;
  s->y = y;
  s->height = height;
  s->cursorX = 0;
  s->kept = kept;
  s->live = true;
  s->lastUsed = frame_;
  ++s->generation;
  s->entries.clear();
  pages_[page].top = std::max(pages_[page].top, y + height);
  // Rows never reached keep their first (clear) texels: the back end uploads only those below.
  Texture2D& tex = *pages_[page].texture;
  tex.rowsInUse = std::max(tex.rowsInUse, pages_[page].top);
  if (kept) pages_[page].kept = true;
  return s;
}

TextureAtlas::Shelf* TextureAtlas::findShelf(int w, int h, bool kept) {
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (!s.live || s.kept != kept || s.cursorX + w > pageSize_) continue;
    if (kept ? h > s.height : !snug(h, s.height)) continue;
    if (!best || s.height < best->height) best = &s;
  }
  return best;
}

TextureAtlas::Shelf* TextureAtlas::newShelf(int h, bool kept) {
  int height = kept ? h : std::min(pageSize_, (h + kShelfStep - 1) / kShelfStep * kShelfStep);
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].top + height <= pageSize_) return addShelf(i, pages_[i].top, height, kept);
  if (kept || pageLimit_ == 0 || pages_.size() < pageLimit_) return addShelf(addPage(), 0, height, kept);
  return nullptr;
}

void TextureAtlas::clearShelf(Shelf& s) {
  for (const Entry& e : s.entries)
    if (e.client) e.client->evicted(e.key);
  s.entries.clear();
  s.cursorX = 0;
  ++s.generation;
  auto& tex = *pages_[s.page].texture;
  for (int row = s.y; row < s.y + s.height; ++row) {
    std::uint8_t* p = &tex.pixels[static_cast<std::size_t>(row) * pageSize_ * 4];
    for (int x = 0; x < pageSize_; ++x) p[x * 4 + 3] = 0;
  }
  tex.apply();
  ++evictions_;
}

TextureAtlas::Shelf* TextureAtlas::makeRoom(int h) {
  // The run of neighbouring cached shelves on one page (with the free space above
  // them) that is tall enough, none of them used this frame: the one used longest
  // ago, then the one that wastes least. One shelf of about the right height is
  // the usual find; a taller picture takes several.
  struct Window {
    std::size_t page = 0;
    std::size_t first = 0, count = 0; // into order_
    int y = 0, height = 0;
    std::uint64_t lastUsed = 0;
    bool found = false;
  } best;
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    order_.clear();
    for (std::size_t i = 0; i < shelves_.size(); ++i)
      if (shelves_[i].live && shelves_[i].page == p) order_.push_back(i);
    std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) { return shelves_[a].y < shelves_[b].y; });
    int above = pageSize_ - pages_[p].top;
    for (std::size_t a = 0; a < order_.size(); ++a) {
      int height = 0;
      std::uint64_t used = 0;
      for (std::size_t b = a; b < order_.size(); ++b) {
        const Shelf& s = shelves_[order_[b]];
        if (s.kept || s.lastUsed >= frame_) break;
        height += s.height;
        used = std::max(used, s.lastUsed);
        int total = height + (b + 1 == order_.size() ? above : 0);
        if (total < h) continue;
        if (!best.found || used < best.lastUsed || (used == best.lastUsed && total < best.height))
          best = {p, a, b - a + 1, shelves_[order_[a]].y, total, used, true};
        break; // a longer run from here only wastes more
      }
    }
  }
  if (!best.found) return nullptr;
  // Recompute the page's order: the search above left the last page's in order_.
  order_.clear();
  for (std::size_t i = 0; i < shelves_.size(); ++i)
    if (shelves_[i].live && shelves_[i].page == best.page) order_.push_back(i);
  std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) { return shelves_[a].y < shelves_[b].y; });
  bool reachesTop = best.first + best.count == order_.size();
  for (std::size_t k = best.first; k < best.first + best.count; ++k) {
    clearShelf(shelves_[order_[k]]);
    shelves_[order_[k]].live = false;
  }
  int height = std::min(best.height, (h + kShelfStep - 1) / kShelfStep * kShelfStep);
  int rest = best.height - height;
  if (reachesTop) {
    pages_[best.page].top = best.y; // the run and the space above it are free again
  } else if (rest < kShelfStep) {
    height = best.height; // too thin to be a shelf of its own
  }
  Shelf* shelf = addShelf(best.page, best.y, height, false);
  std::size_t index = static_cast<std::size_t>(shelf - shelves_.data());
  if (!reachesTop && rest >= kShelfStep) {
    Shelf* spare = addShelf(best.page, best.y + height, rest, false);
    spare->lastUsed = 0; // empty: the first to go
  }
  return &shelves_[index];
}

AtlasRegion TextureAtlas::place(int width, int height, bool kept) {
  if (width <= 0 || height <= 0) return {};
  int w = width + kPadding * 2, h = height + kPadding * 2;
  if (w > pageSize_ || h > pageSize_) {
    log::warning("ui: a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                 " does not fit an atlas page of " + std::to_string(pageSize_));
    return {};
  }
  Shelf* shelf = findShelf(w, h, kept);
  if (!shelf) shelf = newShelf(h, kept);
  if (!shelf && !kept) shelf = makeRoom(h);
  if (!shelf) {
    // Everything cached is in use this frame: grow rather than show holes.
    if (!warnedFull_) {
      warnedFull_ = true;
      log::warning("ui: the pictures of one frame need more than " + std::to_string(pageLimit_) +
                   " atlas pages; the atlas grows past its limit");
    }
    int shelfHeight = std::min(pageSize_, (h + kShelfStep - 1) / kShelfStep * kShelfStep);
    shelf = addShelf(addPage(), 0, shelfHeight, kept);
  }
  AtlasRegion r;
  r.texture = pages_[shelf->page].texture;
  r.x = shelf->cursorX + kPadding;
  r.y = shelf->y + kPadding;
  r.width = width;
  r.height = height;
  float inv = 1.0f / static_cast<float>(pageSize_);
  r.uv = {static_cast<float>(r.x) * inv, static_cast<float>(r.y) * inv, static_cast<float>(width) * inv,
          static_cast<float>(height) * inv};
  r.shelf = kept ? -1 : static_cast<int>(shelf - shelves_.data());
  shelf->cursorX += w;
  shelf->lastUsed = frame_;
  return r;
}

AtlasRegion TextureAtlas::addRgba(int width, int height, const std::uint8_t* rgba) {
  AtlasRegion r = place(width, height, true);
  if (!r.texture) return r;
  auto& tex = static_cast<Texture2D&>(*r.texture);
  for (int row = 0; row < height; ++row) {
    // Top row first in, bottom row first in the texture.
    int ty = r.y + height - 1 - row;
    std::memcpy(&tex.pixels[(static_cast<std::size_t>(ty) * pageSize_ + r.x) * 4],
                rgba + static_cast<std::size_t>(row) * width * 4, static_cast<std::size_t>(width) * 4);
  }
  tex.apply();
  return r;
}

void TextureAtlas::copyAlpha(const AtlasRegion& r, const std::uint8_t* alpha) {
  auto& tex = static_cast<Texture2D&>(*r.texture);
  for (int row = 0; row < r.height; ++row) {
    int ty = r.y + r.height - 1 - row;
    std::uint8_t* dst = &tex.pixels[(static_cast<std::size_t>(ty) * pageSize_ + r.x) * 4];
    const std::uint8_t* src = alpha + static_cast<std::size_t>(row) * r.width;
    for (int x = 0; x < r.width; ++x) {
      dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x];
    }
  }
  tex.apply();
}

AtlasRegion TextureAtlas::addAlpha(int width, int height, const std::uint8_t* alpha) {
  AtlasRegion r = place(width, height, true);
  if (r.texture) copyAlpha(r, alpha);
  return r;
}

AtlasRegion TextureAtlas::addCachedAlpha(int width, int height, const std::uint8_t* alpha, AtlasClient& client,
                                         std::uint64_t key) {
  AtlasRegion r = place(width, height, false);
  if (!r.texture) return r;
  copyAlpha(r, alpha);
  shelves_[static_cast<std::size_t>(r.shelf)].entries.push_back({&client, key});
  return r;
}

void TextureAtlas::forget(const AtlasClient& client) {
  for (Shelf& s : shelves_)
    for (Entry& e : s.entries)
      if (e.client == &client) e.client = nullptr;
}

} // namespace engine
