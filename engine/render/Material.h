#pragma once
// Materials: how a surface is shaded. Shared by pointer between renderers; copy
// one to change it for a single object.
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class Shader {
  lit,         // opaque; ambient, sun, shadows, fog
  unlit,       // opaque; colour only, fog
  transparent, // lit, alpha blended, drawn back to front
  additive,    // unlit, added to what is behind (glows, sparks)
};

enum class CullMode { back, front, off };

class Material {
public:
  Material() = default;
  explicit Material(Shader s, const Color& c = color::white) : shader(s), color(c) {}

  std::string name;
  Shader shader = Shader::lit;
  Color color = color::white;   // multiplies vertex colours and the texture
  TexturePtr texture;           // null: white
  Vec2 textureScale{1.0f};
  Vec2 textureOffset{0.0f};
  Vec3 emission{0.0f};          // added after lighting
  float specular = 0.0f;        /// [0, 1] strength of the sun's highlight
  float smoothness = 0.5f;      /// [0, 1] sharpness of the highlight
  /// One normal per face from the screen-space slope: the faceted low-poly look
  /// even on meshes with shared vertices.
  bool flatShading = false;
  CullMode cull = CullMode::back;

  // Named values for game code and effects; the built-in shaders read none of them.
  void setFloat(std::string_view key, float value) { floats_[std::string(key)] = value; }
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  bool hasFloat(std::string_view key) const { return floats_.find(key) != floats_.end(); }
  void setInt(std::string_view key, int value) { ints_[std::string(key)] = value; }
  int getInt(std::string_view key, int fallback = 0) const;
  bool hasInt(std::string_view key) const { return ints_.find(key) != ints_.end(); }

  bool isTransparent() const { return shader == Shader::transparent || shader == Shader::additive; }

private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
};

using MaterialPtr = std::shared_ptr<Material>;

/// A new material, for content code.
inline MaterialPtr makeMaterial(Shader shader, const Color& c = color::white) {
  return std::make_shared<Material>(shader, c);
}

} // namespace engine
