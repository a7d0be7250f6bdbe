/*
 * Flips pictures and stores them as PNG. The whole file is encoded in memory first, so an encoding
 * failure never reaches the disk.
 */
#include "engine/render/Image.h"

#include "engine/platform/AtomicFile.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

void Image::flipVertically() {
  std::size_t row = static_cast<std::size_t>(width) * 4;
  // Swaps rows from the outside in; height 5 swaps 0 with 4 and 1 with 3, and the middle row
  // stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
}

bool encodePng(const Image& image, std::string& png, std::string& error) {
  png.clear();
  // The size check keeps the encoder from reading past a buffer shorter than width and height
  // claim.
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    error = "the picture is empty";
    return false;
  }
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // The last argument is the row stride in bytes; rows are packed without padding.
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot encode the picture as PNG";
    return false;
  }
  return true;
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
  std::string png;
  return encodePng(image, png, error) && writeFileAtomically(path, png, error);
}

} // namespace engine
