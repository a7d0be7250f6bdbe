#include "content/menu/StagePictures.h"

#include "content/road/StageRoadStyle.h"
#include "content/stages/Stages.h"
#include "game/StageConfig.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace content {
namespace {

constexpr int kWidth = 240, kHeight = 136;

std::uint32_t pack(engine::Color c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.x) | b(c.y) << 8 | b(c.z) << 16 | 0xFF000000u;
}
engine::Color mix(engine::Color a, engine::Color b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

std::shared_ptr<engine::Texture2D> paint(const StageRoadStyle& style) {
  auto tex = std::make_shared<engine::Texture2D>(kWidth, kHeight);
  const StageLook& look = style.look;
  const RoadColors& c = style.colors;
  const float horizon = 0.58f * kHeight; // rows from the bottom
  const engine::Color road = style.SurfaceColor(style.roadSurface);
  for (int y = 0; y < kHeight; ++y) {
    const float fy = static_cast<float>(y);
    for (int x = 0; x < kWidth; ++x) {
      const float fx = static_cast<float>(x) / kWidth - 0.5f;
      engine::Color px;
      if (fy >= horizon) {
        const float up = (fy - horizon) / (kHeight - horizon);
        px = mix(look.skyHorizon, look.skyTop, std::pow(up, look.skyExponent));
      } else {
        // A road bending right as it runs into the distance, seen from behind a car.
        const float depth = (horizon - fy) / horizon;      // 1 at the bottom, 0 at the horizon
        const float centre = 0.18f * (1.0f - depth) * (1.0f - depth);
        const float half = 0.04f + 0.42f * depth;
        const float d = std::abs(fx - centre) / half;
        const bool stripe = (static_cast<int>(std::floor(8.0f / (depth + 0.08f))) & 1) == 0;
        if (d < 0.03f && stripe) px = c.line;
        else if (d < 0.92f) px = road;
        else if (d < 0.97f) px = c.line;
        else if (d < 1.18f) px = c.verge;
        else if (d < 1.28f) px = c.wallTop;
        else px = ((x / 12 + y / 9) & 1) ? look.groundA : look.groundB;
        px = mix(px, look.fogColor, (1.0f - depth) * 0.55f);
      }
      tex->setPixel(x, y, pack(px));
    }
  }
  // Props beside the road: dark shapes against the sky, thinned toward the horizon.
  const engine::Color prop = mix(look.groundA, engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.45f);
  for (int i = 0; i < 7; ++i) {
    const float side = (i & 1) ? 1.0f : -1.0f;
    const float depth = 0.25f + 0.1f * static_cast<float>(i);
    const float cx = 0.5f + side * (0.1f + 0.5f * depth) + 0.18f * (1.0f - depth) * (1.0f - depth);
    const float base = horizon * (1.0f - depth);
    const float h = 8.0f + 34.0f * depth, w = 3.0f + 7.0f * depth;
    for (int y = static_cast<int>(base); y < std::min(kHeight, static_cast<int>(base + h)); ++y)
      for (int x = static_cast<int>(cx * kWidth - w); x < static_cast<int>(cx * kWidth + w); ++x) {
        if (x < 0 || x >= kWidth || y < 0) continue;
        const float narrow = 1.0f - (static_cast<float>(y) - base) / h; // a tapering silhouette
        if (std::abs(static_cast<float>(x) - cx * kWidth) <= w * (0.35f + 0.65f * narrow)) tex->setPixel(x, y, pack(prop));
      }
  }
  tex->apply();
  return tex;
}

} // namespace

void paintStagePictures(engine::World& world) {
  for (velora::StageConfig* stage : registerStages(world)) {
    if (stage->image) continue;
    stage->image = paint(stageRoadStyle(stage->apiName));
  }
}

} // namespace content
