// A light open roadster: short and rounded, an open cockpit with two seats behind
// a framed windscreen, a short rear deck.
#include "content/cars/models/CarShape.h"
#include "content/cars/models/FamilyModel.h"

#include <array>

namespace content {
namespace {

void draw(CarShape& s) {
  const CarPalette& p = s.palette();
  s.lowerBody({{1.88f, 0.20f}, {1.97f, 0.36f}, {1.90f, 0.52f}, {1.55f, 0.63f}, {0.62f, 0.74f}, {-0.62f, 0.76f},
               {-1.70f, 0.80f}, {-1.92f, 0.72f}, {-1.96f, 0.48f}, {-1.90f, 0.22f}},
              0.81f, 0.20f,
              {p.paint, p.paint, p.paint, p.paint, p.dark, p.paint, p.paint, p.paint, p.trim});
  s.band(0.20f, 0.27f, p.trim);

  // Windscreen in its frame, leaning back over the cockpit.
  s.shell({{0.64f, 0.74f}, {0.36f, 1.12f}, {0.31f, 1.12f}, {0.58f, 0.74f}}, {0.70f, 0.66f, 0.66f, 0.70f}, p.trim,
          {p.glass, p.trim, p.glass, p.trim});
  // Seats in the second tone, a wheel for the driver on the left.
  s.boxPair({0.33f, 0.95f, -0.38f}, {0.42f, 0.42f, 0.10f}, p.accent);
  s.boxPair({0.33f, 1.20f, -0.42f}, {0.22f, 0.14f, 0.08f}, p.accent);
  s.detail({-0.33f, 0.92f, 0.20f}, {0.30f, 0.28f, 0.04f}, p.dark);

  s.detailPair({0.52f, 0.50f, 1.925f}, {0.26f, 0.10f, 0.04f}, p.lamp);
  s.detail({0.0f, 0.29f, 1.955f}, {0.60f, 0.10f, 0.04f}, p.dark); // mouth
  s.detailPair({0.62f, 0.36f, 1.975f}, {0.14f, 0.04f, 0.02f}, p.indicator);
  s.detailPair({0.55f, 0.62f, -1.95f}, {0.30f, 0.10f, 0.03f}, p.tail);
  s.boxPair({0.73f, 0.86f, 0.50f}, {0.10f, 0.07f, 0.12f}, p.trim); // mirrors
  s.detailPair({0.35f, 0.22f, -1.93f}, {0.08f, 0.07f, 0.10f}, p.dark); // twin exhaust
}

} // namespace

const FamilyModel& kiteModel() {
  using engine::color::hex;
  static const FamilyModel model{"kite", {1.15f, 1.10f, 1.40f, 1.40f, 0.58f, -0.15f},
                                 CarPalette{}.with(std::array{hex(0xF2C230), hex(0x2A2320), hex(0x141416),
                                                               hex(0xC9CCD1)}),
                                 {.spokes = 6, .rimRadius = 0.35f}, draw};
  return model;
}

} // namespace content
