/*
 * Packs small pictures into square pages, left to right along shelves that stack upwards. Both add
 * methods first reserve a spot through place, then copy their rows in flipped order and mark the
 * page as changed. Only the newest page is tried, so space left on earlier pages is not revisited.
 */
#include "engine/render/TextureAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// Empty texels around each picture keep bilinear filtering and mipmaps from
// bleeding neighbours into it.
constexpr int kPadding = 2;
} // namespace

TextureAtlas::TextureAtlas(int pageSize) : pageSize_(std::clamp(pageSize, 64, 4096)) {}

// On a 64-texel page, 20x10 pictures take 24x14 with padding. The first lands at (2, 2) and the
// second at (26, 2); the third would end at 72, so it opens a shelf at y = 14 and lands at (2,
// 16).
AtlasRegion TextureAtlas::place(int width, int height) {
  int w = width + kPadding * 2, h = height + kPadding * 2;
  if (width <= 0 || height <= 0) return {};
  if (w > pageSize_ || h > pageSize_) {
    log::warning("ui: a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                 " does not fit an atlas page of " + std::to_string(pageSize_));
    return {};
  }
  // This changes the page as well as testing it: a picture too wide for the rest of the shelf
  // moves the cursor to a new shelf, even if the height check then fails and a new page is
  // started.
  auto fits = [&](Page& p) {
    if (p.cursorX + w > pageSize_) { // next shelf
      p.shelfY += p.shelfHeight;
      p.shelfHeight = 0;
      p.cursorX = 0;
    }
    return p.shelfY + std::max(p.shelfHeight, h) <= pageSize_;
  };
  Page* page = pages_.empty() ? nullptr : &pages_.back();
  if (!page || !fits(*page)) {
    Page p;
    p.texture = std::make_shared<Texture2D>(pageSize_, pageSize_);
    // Transparent white: filtering at a picture's edge fades it out without darkening it.
    for (std::size_t i = 3; i < p.texture->pixels.size(); i += 4) p.texture->pixels[i] = 0;
    pages_.push_back(std::move(p));
    page = &pages_.back();
  }
  AtlasRegion r;
  r.texture = page->texture;
  r.x = page->cursorX + kPadding;
  r.y = page->shelfY + kPadding;
  r.width = width;
  r.height = height;
  float inv = 1.0f / static_cast<float>(pageSize_);
  // The coordinates cover the picture alone, without its padding.
  r.uv = {static_cast<float>(r.x) * inv, static_cast<float>(r.y) * inv, static_cast<float>(width) * inv,
          static_cast<float>(height) * inv};
  page->cursorX += w;
  page->shelfHeight = std::max(page->shelfHeight, h);
  return r;
}

AtlasRegion TextureAtlas::addRgba(int width, int height, const std::uint8_t* rgba) {
  AtlasRegion r = place(width, height);
  if (!r.texture) return r;
  // The cast holds because place only hands out page textures, which are created as Texture2D.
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

AtlasRegion TextureAtlas::addAlpha(int width, int height, const std::uint8_t* alpha) {
  AtlasRegion r = place(width, height);
  if (!r.texture) return r;
  auto& tex = static_cast<Texture2D&>(*r.texture);
  for (int row = 0; row < height; ++row) {
    int ty = r.y + height - 1 - row;
    std::uint8_t* dst = &tex.pixels[(static_cast<std::size_t>(ty) * pageSize_ + r.x) * 4];
    const std::uint8_t* src = alpha + static_cast<std::size_t>(row) * width;
    for (int x = 0; x < width; ++x) {
      // Colour matches the page's white background, so only alpha varies across the picture's
      // edge.
      dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x];
    }
  }
  tex.apply();
  return r;
}

} // namespace engine
