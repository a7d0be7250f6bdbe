#pragma once
// Flat drawing over the finished picture, in screen pixels with the origin at the
// bottom-left (the same as input positions): textured, coloured triangles in
// order, each run optionally clipped to a rectangle and drawn with an effect
// (stencil masking, a blurred backdrop). The interface and the development
// readouts draw through it; consecutive triangles that share a texture, clip
// and effect are one draw call.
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

/// Stencil comparisons, numbered as interface materials name them ("StencilComp").
enum class StencilCompare { disabled = 0, never, less, equal, lessEqual, greater, notEqual, greaterEqual, always };
enum class StencilOp { keep, increment, decrement };

/// How a run of triangles meets the stencil buffer and the picture behind it.
/// The test passes where `reference compare stencil` holds.
struct DrawEffect {
  StencilCompare compare = StencilCompare::always;
  int reference = 0;
  StencilOp op = StencilOp::keep; // on pass; writing ops skip nearly transparent texels
  bool colorWrite = true;
  int blurRadius = 0; // pixels; above 0 the run shows the picture behind it, blurred, tinted by its colour

  bool usesStencil() const {
    return op != StencilOp::keep || (compare != StencilCompare::always && compare != StencilCompare::disabled);
  }
  bool operator==(const DrawEffect&) const = default;
};

class ScreenDrawList {
public:
  struct Command {
    TexturePtr texture; // null: white
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    ScreenRect clip;
    DrawEffect effect;
  };

  void clear();
  /// A rectangle with texture coordinates uv (0..1, bottom-left origin).
  void addQuad(const ScreenRect& r, const Color& c, const TexturePtr& texture = nullptr,
               const ScreenRect& uv = {0, 0, 1, 1});
  /// Triangles given by three indices each into the vertices passed.
  void addTriangles(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                    std::size_t indexCount, const TexturePtr& texture = nullptr);
  /// Vertices shared by the index runs that follow; returns the index of the first.
  std::uint32_t addVertices(const ScreenVertex* vertices, std::size_t count);
  /// Triangles over vertices added before: indices relative to `base`.
  void addIndices(const std::uint32_t* indices, std::size_t count, std::uint32_t base, const TexturePtr& texture);
  /// Clips what follows to r until popClip.
  void pushClip(const ScreenRect& r);
  void popClip();
  /// What follows is drawn with this effect (until changed; clear() resets it).
  void setEffect(const DrawEffect& effect) { effect_ = effect; }
  const DrawEffect& effect() const { return effect_; }
  /// Whether any run tests or writes the stencil buffer.
  bool usesStencil() const { return usesStencil_; }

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
  DrawEffect effect_;
  bool usesStencil_ = false;
};

} // namespace engine
