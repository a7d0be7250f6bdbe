#pragma once
// An RGBA8 picture in memory, rows top-down, as PNG files store them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba; // width * height * 4, the top row first

  bool empty() const { return width <= 0 || height <= 0; }
  /// Bytes R, G, B, A of a pixel; (0, 0) is the top-left corner.
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  void flipVertically();
};

/// The PNG file's bytes for the picture; false with a reason when it is empty.
bool encodePng(const Image& image, std::string& png, std::string& error);

/// Writes a PNG through the atomic file writer, so a failed write (a full disk,
/// a missing folder, a device in the way) leaves no half picture and says why.
bool writePng(const Image& image, const std::string& path, std::string& error);

} // namespace engine
