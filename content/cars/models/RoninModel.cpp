// A 90s fastback coupe with a wing: a rounded nose with swept lamps, a bubble
// cabin running into a long fastback, and a tall wing on struts.
#include "content/cars/models/CarShape.h"
#include "content/cars/models/FamilyModel.h"

#include <array>

namespace content {
namespace {

void draw(CarShape& s) {
  const CarPalette& p = s.palette();
  s.lowerBody({{2.18f, 0.20f}, {2.28f, 0.36f}, {2.22f, 0.54f}, {1.80f, 0.68f}, {0.55f, 0.82f}, {-1.78f, 0.90f},
               {-2.16f, 0.88f}, {-2.28f, 0.70f}, {-2.26f, 0.24f}},
              0.88f, 0.20f,
              {p.trim, p.paint, p.paint, p.paint, p.paint, p.paint, p.paint, p.trim});
  s.band(0.20f, 0.28f, p.trim); // skirts

  s.cabin({.outline = {{0.55f, 0.82f}, {-0.15f, 1.28f}, {-0.62f, 1.29f}, {-1.78f, 0.90f}},
           .beltHalfWidth = 0.82f,
           .roofHalfWidth = 0.60f,
           .edgeColors = {p.glass, p.paint, p.glass, p.paint},
           .pillars = {-0.55f},
           .windowFrom = -1.40f,
           .windowTo = 0.45f});

  // The wing, in the second tone.
  s.boxPair({0.55f, 1.03f, -2.00f}, {0.06f, 0.28f, 0.10f}, p.trim);
  s.box({0.0f, 1.19f, -2.02f}, {1.70f, 0.05f, 0.32f}, p.accent);
  s.boxPair({0.86f, 1.16f, -2.02f}, {0.03f, 0.14f, 0.36f}, p.accent);

  s.stripe({2.20f, 0.548f}, {1.92f, 0.64f}, 0.40f, 0.80f, p.lamp);
  s.stripe({2.20f, 0.548f}, {1.92f, 0.64f}, -0.80f, -0.40f, p.lamp);
  s.stripe({1.40f, 0.725f}, {1.10f, 0.758f}, -0.30f, 0.30f, p.dark); // bonnet vent
  s.detail({0.0f, 0.30f, 2.255f}, {0.90f, 0.10f, 0.02f}, p.dark);   // intake
  s.detail({0.0f, 0.60f, -2.285f}, {1.50f, 0.16f, 0.02f}, p.dark);
  s.detailPair({0.55f, 0.60f, -2.295f}, {0.22f, 0.12f, 0.02f}, p.tail);
  s.detailPair({0.30f, 0.60f, -2.295f}, {0.16f, 0.12f, 0.02f}, p.tail);
  s.boxPair({0.87f, 0.93f, 0.45f}, {0.10f, 0.07f, 0.14f}, p.paint); // mirrors
  s.detail({-0.50f, 0.24f, -2.30f}, {0.10f, 0.10f, 0.12f}, p.trim);  // exhaust
}

} // namespace

const FamilyModel& roninModel() {
  using engine::color::hex;
  static const FamilyModel model{"ronin", {1.30f, 1.25f, 1.52f, 1.52f, 0.64f, -0.15f},
                                 CarPalette{}.with(std::array{hex(0xC01B24), hex(0x17181B), hex(0x131315),
                                                               hex(0x5C6168)}),
                                 {.spokes = 5, .rimRadius = 0.37f}, draw};
  return model;
}

} // namespace content
