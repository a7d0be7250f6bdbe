#pragma once
// Pages of RGBA8 textures that small pictures (interface sprites, glyphs) are
// packed into, so that a whole screen of them draws from one texture in a few
// batches. Pages fill shelf by shelf; a full page starts a new one.
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct AtlasRegion {
  TexturePtr texture;      // null: nothing was placed
  int x = 0, y = 0;        // texels of the bottom-left corner (texture rows run bottom-up)
  int width = 0, height = 0;
  ScreenRect uv;           // 0..1, bottom-left origin
};

class TextureAtlas {
public:
  /// pageSize: texels per side of each page.
  explicit TextureAtlas(int pageSize = 1024);

  /// Copies a picture given top row first, 4 bytes per texel (R, G, B, A).
  AtlasRegion addRgba(int width, int height, const std::uint8_t* rgbaTopDown);
  /// A white picture with the given coverage as alpha, top row first.
  AtlasRegion addAlpha(int width, int height, const std::uint8_t* alphaTopDown);
  int pageSize() const { return pageSize_; }
  std::size_t pageCount() const { return pages_.size(); }
  const std::shared_ptr<Texture2D>& page(std::size_t i) const { return pages_[i].texture; }

private:
  struct Page {
    std::shared_ptr<Texture2D> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };
  /// A free spot of the given size (padding included), else a region with no texture.
  AtlasRegion place(int width, int height);
  int pageSize_;
  std::vector<Page> pages_;
};

} // namespace engine
