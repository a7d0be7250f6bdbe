/*
 * Paints pictures from signed distance functions, negative inside a shape, with smoothed edges.
 * fill and cut work on a float buffer whose colour is premultiplied by alpha, and both end with
 * resolve, which rebuilds the 8-bit straight-alpha copy. resolve also reverses the row order, so y
 * = 0 in shape coordinates becomes the last row of the output.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

SpritePainter::SpritePainter(int w, int h)
    : width_(std::max(1, w)), height_(std::max(1, h)),
      colour_(static_cast<std::size_t>(width_) * height_ * 4, 0.0f) {
  resolve();
}

void SpritePainter::fill(const Shape& shape, const Color& c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float d = shape(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      // A ramp one texel wide around the edge: distance 0 covers half, -0.5 all and 0.5 nothing.
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.w;
      if (cover <= 0.0f) continue;
      float* px = &colour_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      for (int k = 0; k < 3; ++k) px[k] = c[k] * cover + px[k] * (1.0f - cover);
      px[3] = cover + px[3] * (1.0f - cover);
    }
  resolve();
}

void SpritePainter::cut(const Shape& shape) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float d = shape(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      float keep = 1.0f - std::clamp(0.5f - d, 0.0f, 1.0f);
      float* px = &colour_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      // Scaling all four channels keeps the colour premultiplied.
      for (int k = 0; k < 4; ++k) px[k] *= keep;
    }
  resolve();
}

void SpritePainter::resolve() {
  rgba_.assign(colour_.size(), 0);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float* px = &colour_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      std::uint8_t* out = &rgba_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
      float a = px[3];
      for (int k = 0; k < 3; ++k) {
        // Straight alpha for blending; transparent texels stay white so edges do not darken.
        float v = a > 1e-4f ? px[k] / a : 1.0f;
        out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      }
      out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
}

float SpritePainter::circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

float SpritePainter::roundedBox(Vec2 p, Vec2 c, Vec2 half, float r) {
  // half includes the rounding: with half (10, 6), r 2 and p 13 to the right of the centre, q is
  // (5, -4) and the distance 5 - 2 = 3.
  Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SpritePainter::ring(Vec2 p, Vec2 c, float r, float half) { return std::abs(glm::length(p - c) - r) - half; }

float SpritePainter::segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  // The floor on the divisor makes a segment with equal ends a circle of radius r.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

float SpritePainter::triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Exact distance to a triangle (either winding).
  Vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  Vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  auto proj = [](Vec2 v, Vec2 e) { return v - e * std::clamp(glm::dot(v, e) / glm::dot(e, e), 0.0f, 1.0f); };
  Vec2 pq0 = proj(v0, e0), pq1 = proj(v1, e1), pq2 = proj(v2, e2);
  float s = math::sign(e0.x * e2.y - e0.y * e2.x);
  // x keeps the smallest squared distance to an edge and y the smallest side value, each on its
  // own; y is positive only when p is inside all three edges, and the return turns that into a
  // negative distance.
  Vec2 d = glm::min(glm::min(Vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                             Vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                    Vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -std::sqrt(d.x) * math::sign(d.y);
}

} // namespace engine::ui
