#include "content/menu/MenuSprites.h"

#include "content/ui/Sprites.h"

#include "engine/ui/Interface.h"
#include "engine/ui/SpritePainter.h"

#include <algorithm>

namespace content {

using engine::Vec2;
using engine::ui::SpritePainter;

void addMenuSprites(engine::ui::Interface& ui) {
  addInterfaceSprites(ui);
  if (ui.findSprite(kTrophyIcon)) return;
  constexpr int kSize = 96; // texels, y up
  const float c = kSize * 0.5f;
  SpritePainter p(kSize, kSize);
  p.fill([&](Vec2 q) {
    // A cup with a round bottom, its two handles, the stem and the foot.
    float cup = std::min(SpritePainter::roundedBox(q, Vec2(c, c + 22), Vec2(24, 12), 3),
                         SpritePainter::circle(q, Vec2(c, c + 12), 23));
    cup = std::max(cup, q.y - (c + 34)); // flat along the rim
    float handles = std::min(SpritePainter::ring(q, Vec2(c - 25, c + 18), 10, 3.5f),
                             SpritePainter::ring(q, Vec2(c + 25, c + 18), 10, 3.5f));
    float stem = SpritePainter::roundedBox(q, Vec2(c, c - 17), Vec2(5, 9), 2);
    float foot = SpritePainter::roundedBox(q, Vec2(c, c - 31), Vec2(19, 6), 3);
    return std::min({cup, handles, stem, foot});
  }, engine::Color(1, 1, 1, 1));
  ui.addSprite(kTrophyIcon, p.width(), p.height(), p.rgba().data());
}

} // namespace content
