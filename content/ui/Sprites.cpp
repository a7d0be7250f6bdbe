/*
 * Paints the interface sprites from distance functions, which give a value below zero inside a
 * shape and above zero outside. Each block makes a SpritePainter, fills one or more shapes and
 * passes the texels to the interface under a name. Taking the min of two distances joins the
 * shapes, and the max keeps only their overlap. Later fills go over earlier ones, so their order
 * matters where colours differ.
 */
#include "content/ui/Sprites.h"

#include "engine/ui/Interface.h"
#include "engine/ui/SpritePainter.h"

#include <cmath>

namespace content {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec4;
using engine::ui::SpritePainter;

constexpr int kIcon = 96; // texels: icons are drawn smaller, so they stay sharp on large screens
const Color kWhite{1, 1, 1, 1};

void add(engine::ui::Interface& ui, const char* name, const SpritePainter& p, Vec4 border = Vec4(0.0f)) {
  ui.addSprite(name, p.width(), p.height(), p.rgba().data(), border);
}

SpritePainter panel(int size, float radius) {
  SpritePainter p(size, size);
  float h = static_cast<float>(size) * 0.5f;
  // The half extent is one texel short of the edge: at size 64 the box runs from 1 to 63.
  p.fill([=](Vec2 q) { return SpritePainter::roundedBox(q, Vec2(h), Vec2(h - 1.0f), radius); }, kWhite);
  return p;
}

} // namespace

void addInterfaceSprites(engine::ui::Interface& ui) {
  // The panel is the first sprite added, so finding it stands for the whole set.
  if (ui.findSprite(kPanelSprite)) return;
  // The border must cover the margin and the corner radius, 1 + 24 = 25 here and 1 + 12 = 13
  // below, or stretching would bend the corners.
  add(ui, kPanelSprite, panel(64, 24.0f), Vec4(26.0f));
  add(ui, kPanelSmallSprite, panel(32, 12.0f), Vec4(13.0f));

  const float c = kIcon * 0.5f;
  const Vec2 mid(c);
  {
    SpritePainter p(128, 128);
    p.fill([](Vec2 q) { return SpritePainter::circle(q, Vec2(64), 63); }, kWhite);
    add(ui, kCircleSprite, p);
  }
  {
    SpritePainter p(128, 128);
    p.fill([](Vec2 q) { return SpritePainter::ring(q, Vec2(64), 56, 7); }, kWhite);
    add(ui, kRingSprite, p);
  }
  {
    SpritePainter p(kIcon, kIcon);
    p.fill([&](Vec2 q) {
      return std::min(SpritePainter::roundedBox(q, Vec2(c - 16, c), Vec2(9, 32), 4),
                      SpritePainter::roundedBox(q, Vec2(c + 16, c), Vec2(9, 32), 4));
    }, kWhite);
    add(ui, kPauseIcon, p);
  }
  {
    SpritePainter p(kIcon, kIcon);
    // Subtracting 3 moves the outline out by three texels and rounds the corners.
    p.fill([&](Vec2 q) { return SpritePainter::triangle(q, Vec2(c - 22, c - 32), Vec2(c - 22, c + 32), Vec2(c + 32, c)) - 3; },
           kWhite);
    add(ui, kPlayIcon, p);
  }
  {
    SpritePainter p(kIcon, kIcon);
    p.fill([&](Vec2 q) {
      Vec2 d = q - mid;
      float r = glm::length(d);
      float a = std::atan2(d.y, d.x);
      // Eight teeth: the rim swells where the cosine of 8a peaks.
      float teeth = 30.0f + 8.0f * std::clamp(std::cos(8.0f * a) * 3.0f, -1.0f, 1.0f);
      // The clamp flattens the tips at radius 38 and the gaps at 22; the second term keeps a hole
      // of radius 13 open.
      return std::max(r - teeth, 13.0f - r);
    }, kWhite);
    add(ui, kGearIcon, p);
  }
  for (int side = 0; side < 2; ++side) {
    SpritePainter p(kIcon, kIcon);
    float s = side == 0 ? -1.0f : 1.0f;
    p.fill([&](Vec2 q) {
      // s mirrors the chevron: the left tip is at x = 48 - 26 = 22, the right one at 74.
      return std::min(SpritePainter::segment(q, Vec2(c + s * 26, c), Vec2(c - s * 2, c + 28), 6),
                      SpritePainter::segment(q, Vec2(c + s * 26, c), Vec2(c - s * 2, c - 28), 6));
    }, kWhite);
    add(ui, side == 0 ? kArrowLeftIcon : kArrowRightIcon, p);
  }
  {
    SpritePainter p(kIcon, kIcon);
    p.fill([&](Vec2 q) { return SpritePainter::circle(q, mid, 44); }, Color(0.98f, 0.78f, 0.18f, 1));
    p.fill([&](Vec2 q) { return SpritePainter::ring(q, mid, 34, 3); }, Color(0.85f, 0.58f, 0.08f, 1));
    p.fill([&](Vec2 q) { return SpritePainter::roundedBox(q, mid, Vec2(6, 18), 3); }, Color(0.85f, 0.58f, 0.08f, 1));
    add(ui, kCoinIcon, p);
  }
  {
    SpritePainter p(kIcon, kIcon);
    p.fill([&](Vec2 q) { return SpritePainter::roundedBox(q, Vec2(c, c - 14), Vec2(30, 24), 6); }, kWhite);
    p.fill([&](Vec2 q) {
      // A half ring on two straight posts. They meet at y = 52, hidden by the body, which reaches
      // up to 58.
      float arch = q.y > c + 4 ? SpritePainter::ring(q, Vec2(c, c + 10), 18, 5)
                               : std::abs(std::abs(q.x - c) - 18) - 5 + std::max(0.0f, (c - 6) - q.y);
      return arch;
    }, kWhite);
    // Cut last, so that no later fill closes the keyhole.
    p.cut([&](Vec2 q) { return SpritePainter::circle(q, Vec2(c, c - 12), 6); });
    add(ui, kLockIcon, p);
  }
  {
    SpritePainter p(kIcon, kIcon);
    p.fill([&](Vec2 q) {
      return std::min(SpritePainter::segment(q, Vec2(c - 28, c + 2), Vec2(c - 8, c - 20), 7),
                      SpritePainter::segment(q, Vec2(c - 8, c - 20), Vec2(c + 30, c + 24), 7));
    }, kWhite);
    add(ui, kCheckIcon, p);
  }
}

} // namespace content
