#pragma once
// Textures: CPU images the renderer uploads, and render textures that cameras
// draw into. Both are assets shared by pointer; the back end keeps its GPU copy
// while the asset lives.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class TextureFilter { nearest, bilinear };
enum class TextureWrap { clamp, repeat };

class Texture {
public:
  Texture(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFilter filter = TextureFilter::bilinear;
  TextureWrap wrap = TextureWrap::clamp;

protected:
  int width_;
  int height_;
};

/// An RGBA8 image, rows bottom-up (the first row is the bottom one).
class Texture2D : public Texture {
public:
  Texture2D(int width, int height);
  std::vector<std::uint8_t> pixels; // width * height * 4
  /// Rows from the bottom that have ever held anything; those above are as the
  /// texture was made and need no upload. -1: all of them.
  int rowsInUse = -1;

  void setPixel(int x, int y, std::uint32_t rgba); // bytes R, G, B, A in memory order
  /// Call after editing pixels, so the back end uploads them again.
  void apply() { ++version_; }
  std::uint64_t version() const { return version_; }

private:
  std::uint64_t version_ = 1;
};

/// A colour target (RGBA8) with a depth buffer, drawn into by a camera.
class RenderTexture : public Texture {
public:
  /// depthBits: 0 (none), 16 or 24.
  RenderTexture(int width, int height, int depthBits = 16);
  int depthBits() const { return depthBits_; }
  /// Frames drawn into this texture so far.
  long renderCount() const { return renderCount_; }
  void markRendered() { ++renderCount_; }

private:
  int depthBits_;
  long renderCount_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

} // namespace engine
