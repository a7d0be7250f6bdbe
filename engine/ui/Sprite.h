#pragma once
// A picture in a texture (usually a region of the interface atlas), with the
// border that nine-slice drawing keeps unstretched.
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine::ui {

struct Sprite {
  std::string name;
  TexturePtr texture; // null: white
  ScreenRect uv{0, 0, 1, 1};
  Vec2 size{1.0f};              // texels
  Vec4 border{0.0f};            // texels kept at full size: left, bottom, right, top
  float pixelsPerUnit = 1.0f;   // texels per canvas unit
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine::ui
