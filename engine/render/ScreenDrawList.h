#pragma once
// Flat drawing over the finished picture, in screen pixels with the origin at the
// bottom-left (the same as input positions): textured, coloured triangles in
// order, each run optionally clipped to a rectangle. The interface and the
// development readouts draw through it.
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0; // pixels, (x, y) the bottom-left corner
};

struct ScreenVertex {
  Vec2 position; // pixels
  Vec2 uv;
  std::uint32_t color; // color::pack
};

class ScreenDrawList {
public:
  struct Command {
    TexturePtr texture; // null: white
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    ScreenRect clip;
  };

  void clear();
  /// A rectangle with texture coordinates uv (0..1, bottom-left origin).
  void addQuad(const ScreenRect& r, const Color& c, const TexturePtr& texture = nullptr,
               const ScreenRect& uv = {0, 0, 1, 1});
  /// Triangles given by three indices each into the vertices passed.
  void addTriangles(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                    std::size_t indexCount, const TexturePtr& texture = nullptr);
  /// Clips what follows to r until popClip.
  void pushClip(const ScreenRect& r);
  void popClip();

  const std::vector<ScreenVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return indices_.empty(); }

private:
  Command& commandFor(const TexturePtr& texture);
  std::vector<ScreenVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Command> commands_;
  std::vector<ScreenRect> clips_;
};

} // namespace engine
