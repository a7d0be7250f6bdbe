#pragma once
// Pages of RGBA8 textures that small pictures (interface sprites, glyphs) are
// packed into, so that a whole screen of them draws from one texture in a few
// batches. Pages fill shelf by shelf (rows of pictures of about one height).
//
// Pictures come in two kinds. Kept ones (sprites) stay for the atlas's life.
// Cached ones (glyphs) live on shelves of their own, which the atlas may clear
// to make room once it holds as many pages as its limit allows: it takes the
// shelf (or, for a tall picture, the page) used longest ago, never one used in
// the current frame, and tells the cache which pictures it lost. So a text
// whose size animates through many sizes reuses the space of sizes it left.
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
  /// Cached pictures: the shelf they sit on (for touch); -1 for kept ones.
  int shelf = -1;
};

/// Told when the atlas clears a cached picture it placed for it.
class AtlasClient {
public:
  virtual ~AtlasClient() = default;
  virtual void evicted(std::uint64_t key) = 0;
};

class TextureAtlas {
public:
  /// pageSize: texels per side of each page. pageLimit: pages before cached
  /// pictures are cleared to make room (0: no limit, nothing is ever cleared).
  explicit TextureAtlas(int pageSize = 1024, std::size_t pageLimit = 0);

  /// Copies a picture given top row first, 4 bytes per texel (R, G, B, A); kept.
  AtlasRegion addRgba(int width, int height, const std::uint8_t* rgbaTopDown);
  /// A white picture with the given coverage as alpha, top row first; kept.
  AtlasRegion addAlpha(int width, int height, const std::uint8_t* alphaTopDown);
  /// Like addAlpha, but the atlas may clear it later, telling `client` its key.
  AtlasRegion addCachedAlpha(int width, int height, const std::uint8_t* alphaTopDown, AtlasClient& client,
                             std::uint64_t key);

  /// A new frame begins: what is touched from now on is safe until the next one.
  void beginFrame() { ++frame_; }
  /// Marks a cached picture as used in the current frame.
  void touch(int shelf) {
    if (shelf >= 0 && static_cast<std::size_t>(shelf) < shelves_.size()) shelves_[static_cast<std::size_t>(shelf)].lastUsed = frame_;
  }
  /// Counts the shelves cleared so far.
  std::uint64_t evictions() const { return evictions_; }
  /// Changes whenever the shelf is cleared: a picture placed on it at another generation is gone.
  std::uint32_t generation(int shelf) const {
    return shelf >= 0 && static_cast<std::size_t>(shelf) < shelves_.size() ? shelves_[static_cast<std::size_t>(shelf)].generation : 0;
  }
  /// The client goes away: its pictures stay until cleared, and nobody is told.
  void forget(const AtlasClient& client);

  int pageSize() const { return pageSize_; }
  std::size_t pageLimit() const { return pageLimit_; }
  std::size_t pageCount() const { return pages_.size(); }
  const std::shared_ptr<Texture2D>& page(std::size_t i) const { return pages_[i].texture; }

private:
  struct Page {
    std::shared_ptr<Texture2D> texture;
    int top = 0;        // texels of the page taken by shelves, from the bottom
    bool kept = false;  // holds a shelf of kept pictures
  };
  struct Entry {
    AtlasClient* client;
    std::uint64_t key;
  };
  struct Shelf {
    std::size_t page = 0;
    int y = 0, height = 0, cursorX = 0;
    bool kept = false;
    bool live = true; // false: its page was cleared; the slot waits for reuse
    std::uint64_t lastUsed = 0;
    std::uint32_t generation = 0;
    std::vector<Entry> entries; // cached pictures on it
  };

  /// A free spot of the given size, else a region with no texture.
  AtlasRegion place(int width, int height, bool kept);
  Shelf* findShelf(int w, int h, bool kept);
  Shelf* newShelf(int h, bool kept);
  Shelf* makeRoom(int h);
  Shelf* addShelf(std::size_t page, int y, int height, bool kept);
  std::size_t addPage();
  void clearShelf(Shelf& s);
  void copyAlpha(const AtlasRegion& r, const std::uint8_t* alpha);

  int pageSize_;
  std::size_t pageLimit_;
  std::vector<Page> pages_;
  std::vector<Shelf> shelves_;
  std::vector<std::size_t> order_; // scratch: one page's shelves, bottom to top
  std::uint64_t frame_ = 0;
  std::uint64_t evictions_ = 0;
  bool warnedFull_ = false;
};

} // namespace engine
