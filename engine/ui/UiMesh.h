#pragma once
// The triangles of one interface graphic in its local space (canvas units,
// relative to its pivot), cached until the graphic changes. Runs of triangles
// each name their texture.
#include "engine/render/ScreenDrawList.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

struct UiVertex {
  Vec2 position; // canvas units, local
  Vec2 uv;
  std::uint32_t color; // color::pack, multiplied by the graphic's colour when drawn
  /// Keeps its own colour when drawn, taking only the graphic's alpha (a text's outline and shadow).
  bool ownColor = false;
};

class UiMesh {
public:
  struct Run {
    TexturePtr texture;
    std::uint32_t firstIndex = 0, indexCount = 0;
  };

  void clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
  }
  bool empty() const { return indices.empty(); }
  /// Starts (or continues) a run with this texture; returns the index of the next vertex.
  std::uint32_t begin(const TexturePtr& texture) {
    if (runs.empty() || runs.back().texture != texture)
      runs.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0});
    return static_cast<std::uint32_t>(vertices.size());
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
    runs.back().indexCount += 3;
  }
  /// Corners in order bottom-left, bottom-right, top-right, top-left.
  void quad(const TexturePtr& texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, std::uint32_t color,
            bool ownColor = false) {
    std::uint32_t i = begin(texture);
    vertices.push_back({min, uvMin, color, ownColor});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color, ownColor});
    vertices.push_back({max, uvMax, color, ownColor});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color, ownColor});
    triangle(i, i + 1, i + 2);
    triangle(i, i + 2, i + 3);
  }

  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Run> runs;
};

} // namespace engine::ui
