// A low wedge supercar: a knife nose rising in one line to a windscreen that
// carries the wedge on, a short cabin, a long louvred engine cover, side intakes
// and a wide low wing.
#include "content/cars/models/CarShape.h"
#include "content/cars/models/FamilyModel.h"

#include <array>

namespace content {
namespace {

void draw(CarShape& s) {
  const CarPalette& p = s.palette();
  s.lowerBody({{2.16f, 0.20f}, {2.24f, 0.28f}, {2.00f, 0.50f}, {1.60f, 0.66f}, {1.30f, 0.76f}, {0.80f, 0.80f},
               {-1.90f, 0.90f}, {-2.10f, 0.86f}, {-2.16f, 0.60f}, {-2.12f, 0.22f}},
              0.94f, 0.20f,
              {p.trim, p.paint, p.paint, p.paint, p.paint, p.paint, p.paint, p.paint, p.trim});
  s.band(0.42f, 0.46f, p.accent);

  s.cabin({.outline = {{0.80f, 0.80f}, {-0.15f, 1.10f}, {-0.70f, 1.10f}, {-1.90f, 0.90f}},
           .beltHalfWidth = 0.82f,
           .roofHalfWidth = 0.60f,
           .edgeColors = {p.glass, p.paint, p.paint, p.paint},
           .windowFrom = -0.75f,
           .windowTo = 0.70f});

  // Louvres across the engine cover, which falls 0.2 m over its 1.2 m.
  auto cover = [](float z) { return engine::Vec2(z, 1.10f + (z + 0.70f) * (0.20f / 1.20f)); };
  for (int i = 0; i < 5; ++i) {
    const float z = -0.95f - 0.17f * static_cast<float>(i);
    s.stripe(cover(z), cover(z - 0.07f), -0.42f, 0.42f, p.dark);
  }
  s.sidePanel({{-0.70f, 0.50f}, {-0.70f, 0.74f}, {-1.25f, 0.72f}, {-1.25f, 0.56f}}, 0.955f, p.dark); // intakes
  // The wing.
  s.boxPair({0.60f, 0.97f, -1.98f}, {0.06f, 0.18f, 0.08f}, p.trim);
  s.box({0.0f, 1.07f, -2.00f}, {1.90f, 0.04f, 0.30f}, p.accent);

  // Slit lamps and a vent on the knife nose, which rises 0.22 m over 0.24 m.
  auto nose = [](float z) { return engine::Vec2(z, 0.28f + (2.24f - z) * (0.22f / 0.24f)); };
  s.stripe(nose(2.14f), nose(2.07f), 0.40f, 0.84f, p.lamp);
  s.stripe(nose(2.14f), nose(2.07f), -0.84f, -0.40f, p.lamp);
  s.stripe(nose(2.16f), nose(2.10f), -0.30f, 0.30f, p.dark);
  s.detailPair({0.55f, 0.72f, -2.145f}, {0.50f, 0.10f, 0.02f}, p.tail);
  s.detail({0.0f, 0.50f, -2.16f}, {1.20f, 0.18f, 0.02f}, p.dark);
  s.boxPair({0.87f, 0.90f, 0.55f}, {0.10f, 0.06f, 0.12f}, p.paint); // mirrors
}

} // namespace

const FamilyModel& raijinModel() {
  using engine::color::hex;
  static const FamilyModel model{"raijin", {1.30f, 1.20f, 1.60f, 1.60f, 0.64f, -0.15f},
                                 CarPalette{}.with(std::array{hex(0xF26A1B), hex(0x16171A), hex(0x121214),
                                                               hex(0xC9A54A)}),
                                 {.spokes = 5, .rimRadius = 0.38f}, draw};
  return model;
}

} // namespace content
