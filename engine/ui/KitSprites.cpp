#include "engine/ui/KitSprites.h"

#include "engine/ui/Interface.h"
#include "engine/ui/SpritePainter.h"

#include <algorithm>

namespace engine::ui {

void addKitSprites(Interface& ui) {
  if (ui.findSprite("kit.rounded")) return;
  const Color white{1, 1, 1, 1};
  // 1 texel of the edge is left clear, so filtering fades the shape out.
  const int side = static_cast<int>(kRoundedRadius) * 2 + 4;
  const float h = static_cast<float>(side) * 0.5f;
  const float border = h;
  auto box = [=](Vec2 q) { return SpritePainter::roundedBox(q, Vec2(h), Vec2(h - 1.0f), kRoundedRadius - 1.0f); };
  {
    SpritePainter p(side, side);
    p.fill(box, white);
    ui.addSprite("kit.rounded", side, side, p.rgba().data(), Vec4(border));
  }
  {
    // Rounder than the box: a ring drawn a little way out from a rounded control
    // follows its corners when its line is a seventh of its radius.
    const int ring = static_cast<int>(kOutlineRadius) * 2 + 4;
    const float rh = static_cast<float>(ring) * 0.5f;
    auto outer = [=](Vec2 q) { return SpritePainter::roundedBox(q, Vec2(rh), Vec2(rh - 1.0f), kOutlineRadius - 1.0f); };
    SpritePainter p(ring, ring);
    p.fill([=](Vec2 q) { return std::max(outer(q), -(outer(q) + kOutlineLine)); }, white);
    ui.addSprite("kit.outline", ring, ring, p.rgba().data(), Vec4(rh));
  }
  {
    SpritePainter p(128, 128);
    p.fill([](Vec2 q) { return SpritePainter::circle(q, Vec2(64), 63); }, white);
    ui.addSprite("kit.circle", 128, 128, p.rgba().data());
  }
  {
    // Alpha falls off smoothly from the box's edge over the spread.
    const int s = side + static_cast<int>(kShadowSpread) * 2;
    const float c = static_cast<float>(s) * 0.5f;
    SpritePainter p(s, s);
    for (int ring = 0; ring < 12; ++ring) {
      float t = static_cast<float>(ring) / 11.0f;
      float grow = kShadowSpread * (1.0f - t);
      p.fill([=](Vec2 q) { return SpritePainter::roundedBox(q, Vec2(c), Vec2(h - 1.0f + grow), kRoundedRadius + grow); },
             Color(0, 0, 0, 0.09f * (0.3f + 0.7f * t)));
    }
    ui.addSprite("kit.shadow", s, s, p.rgba().data(), Vec4(border + kShadowSpread));
  }
}

} // namespace engine::ui
