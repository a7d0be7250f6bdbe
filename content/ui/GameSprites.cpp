/*
 * Paints the retry, home, finger and advert icons from distance functions and hands the pixels to
 * the interface under the names in the header. A function's value is negative inside its shape;
 * fill paints there and cut clears, so each cut has to follow the fill it bites into.
 */
#include "content/ui/GameSprites.h"

#include "content/ui/Sprites.h"

#include "engine/ui/Interface.h"
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {
using engine::Color;
using engine::Vec2;
using engine::ui::SpritePainter;
const Color kWhite{1, 1, 1, 1};
constexpr int kIcon = 96;
// The middle of the square icons: 96 / 2 = 48.
constexpr float c = kIcon * 0.5f;

void add(engine::ui::Interface& ui, const char* name, const SpritePainter& p) {
  ui.addSprite(name, p.width(), p.height(), p.rgba().data());
}
} // namespace

void addGameScreenSprites(engine::ui::Interface& ui) {
  addInterfaceSprites(ui);
  // The retry icon stands for the whole set: if it is there, the others were added in the same
  // pass.
  if (ui.findSprite(kRetryIcon)) return;
  const Vec2 mid(c);
  {
    // Most of a ring, open at the upper right, with an arrowhead where it ends.
    SpritePainter p(kIcon, kIcon);
    p.fill([&](Vec2 q) { return SpritePainter::ring(q, mid, 28, 6); }, kWhite);
    // Clears the wedge from 0.25 to 1.35 radians, about 14 to 77 degrees, with y pointing up.
    p.cut([&](Vec2 q) {
      Vec2 d = q - mid;
      float a = std::atan2(d.y, d.x);
      return (a > 0.25f && a < 1.35f) ? -1.0f : 1.0f;
    });
    // The ring's lower end is near (75, 55), so the head sits there with its tip down at (76, 38).
    // Subtracting 1 grows the triangle by a pixel and rounds its corners.
    p.fill([&](Vec2 q) { return SpritePainter::triangle(q, Vec2(c + 10, c + 12), Vec2(c + 46, c + 12), Vec2(c + 28, c - 10)) - 1; },
           kWhite);
    add(ui, kRetryIcon, p);
  }
  {
    SpritePainter p(kIcon, kIcon);
    p.fill([&](Vec2 q) { return SpritePainter::triangle(q, Vec2(c - 36, c + 2), Vec2(c + 36, c + 2), Vec2(c, c + 36)) - 2; },
           kWhite);
    // The walls reach up to c + 4, just past the roof's base at c + 2, so no gap shows. The door
    // cut next starts at their bottom edge, c - 36.
    p.fill([&](Vec2 q) { return SpritePainter::roundedBox(q, Vec2(c, c - 16), Vec2(24, 20), 3); }, kWhite);
    p.cut([&](Vec2 q) { return SpritePainter::roundedBox(q, Vec2(c, c - 24), Vec2(7, 12), 2); });
    add(ui, kHomeIcon, p);
  }
  {
    // A hand pointing up: one raised finger over a rounded palm.
    SpritePainter p(128, 160);
    p.fill([](Vec2 q) {
      float finger = SpritePainter::segment(q, Vec2(58, 72), Vec2(58, 138), 14);
      float palm = SpritePainter::roundedBox(q, Vec2(68, 50), Vec2(34, 34), 18);
      float thumb = SpritePainter::segment(q, Vec2(34, 58), Vec2(18, 84), 11);
      // The smallest distance joins the three shapes into one, painted in a single fill.
      return std::min({finger, palm, thumb});
    }, Color(1.0f, 0.86f, 0.72f, 1));
    p.fill([](Vec2 q) { return SpritePainter::segment(q, Vec2(58, 128), Vec2(58, 134), 6); }, Color(1, 1, 1, 0.7f));
    add(ui, kFingerIcon, p);
  }
  {
    SpritePainter p(kIcon, kIcon);
    p.fill([&](Vec2 q) { return SpritePainter::roundedBox(q, mid, Vec2(40, 30), 8); }, kWhite);
    p.cut([&](Vec2 q) { return SpritePainter::triangle(q, Vec2(c - 12, c - 16), Vec2(c - 12, c + 16), Vec2(c + 16, c)) - 1; });
    add(ui, kAdIcon, p);
  }
}

} // namespace content
