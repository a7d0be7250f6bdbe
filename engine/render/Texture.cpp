/*
 * Allocates and writes CPU pixels and normalises the depth setting of render textures.
 */
#include "engine/render/Texture.h"

namespace engine {

// Uses the base's corrected size, so a 0x0 request still holds one opaque white texel.
Texture2D::Texture2D(int width, int height)
    : Texture(width, height), pixels(static_cast<std::size_t>(width_) * height_ * 4, 255) {}

void Texture2D::setPixel(int x, int y, std::uint32_t rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  for (int k = 0; k < 4; ++k) pixels[i + k] = static_cast<std::uint8_t>((rgba >> (8 * k)) & 0xFF);
}

// Depth requests round up to 16 or 24 and stop there: 10 gives 16, 32 gives 24.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height), depthBits_(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)) {}

} // namespace engine
