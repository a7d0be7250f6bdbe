// A classic small 80s hatchback coupe: wedge nose with raised pop-up lights, a
// long glasshouse sloping into the hatch, two-tone flanks, black bumpers.
#include "content/cars/models/CarShape.h"
#include "content/cars/models/FamilyModel.h"

#include <array>

namespace content {
namespace {

using engine::Vec3;

void draw(CarShape& s) {
  const CarPalette& p = s.palette();
  s.lowerBody({{2.02f, 0.20f}, {2.14f, 0.40f}, {2.10f, 0.58f}, {1.60f, 0.70f}, {0.70f, 0.80f}, {-1.80f, 0.84f},
               {-2.06f, 0.80f}, {-2.12f, 0.56f}, {-2.08f, 0.22f}},
              0.80f, 0.20f,
              {p.trim, p.paint, p.paint, p.paint, p.paint, p.paint, p.paint, p.paint});
  s.band(0.20f, 0.46f, p.accent); // the lower tone
  s.band(0.46f, 0.48f, p.trim);

  s.cabin({.outline = {{0.70f, 0.80f}, {-0.12f, 1.30f}, {-0.80f, 1.33f}, {-1.80f, 0.84f}},
           .beltHalfWidth = 0.78f,
           .roofHalfWidth = 0.62f,
           .edgeColors = {p.glass, p.paint, p.glass, p.paint},
           .pillars = {-0.32f},
           .windowFrom = -1.70f,
           .windowTo = 0.60f});

  // Pop-up lights, up.
  s.boxPair({0.50f, 0.74f, 1.72f}, {0.36f, 0.14f, 0.22f}, p.paint);
  s.detailPair({0.50f, 0.745f, 1.835f}, {0.28f, 0.09f, 0.012f}, p.lamp);
  s.detail({0.0f, 0.50f, 2.125f}, {0.9f, 0.05f, 0.03f}, p.dark); // slot in the nose
  s.detailPair({0.60f, 0.36f, 2.175f}, {0.16f, 0.05f, 0.02f}, p.indicator);
  s.box({0.0f, 0.30f, 2.10f}, {1.62f, 0.18f, 0.14f}, p.trim);
  s.box({0.0f, 0.32f, -2.10f}, {1.44f, 0.18f, 0.14f}, p.trim);
  // The full-width tail lamp band.
  s.detail({0.0f, 0.62f, -2.115f}, {1.24f, 0.14f, 0.02f}, p.tail);
  s.detail({0.0f, 0.62f, -2.135f}, {0.44f, 0.10f, 0.01f}, p.dark);
  s.boxPair({0.82f, 0.93f, 0.52f}, {0.10f, 0.08f, 0.14f}, p.trim); // mirrors
  s.detail({-0.45f, 0.22f, -2.14f}, {0.08f, 0.08f, 0.12f}, p.dark); // exhaust
}

} // namespace

const FamilyModel& ae86Model() {
  using engine::color::hex;
  static const FamilyModel model{"ae86", {1.25f, 1.15f, 1.35f, 1.35f, 0.60f, -0.15f},
                                 CarPalette{}.with(std::array{hex(0xF1F1EC), hex(0x17171A), hex(0x121214),
                                                               hex(0xB8BCC2)}),
                                 {.spokes = 8, .rimRadius = 0.33f}, draw};
  return model;
}

} // namespace content
