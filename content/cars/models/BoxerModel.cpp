// A boxy 80s four-door sedan: flat bonnet and trunk, an upright glasshouse with
// two windows a side and a solid rear pillar, square lamps, big bumpers.
#include "content/cars/models/CarShape.h"
#include "content/cars/models/FamilyModel.h"

#include <array>

namespace content {
namespace {

// Shapes are placed with z running from the nose (positive) to the tail (negative) and y upwards.
// Outlines are lists of (z, y) points, while boxes and details use (x, y, z).
void draw(CarShape& s) {
  const CarPalette& p = s.palette();
  // Ten points run from the lower nose over the bonnet and trunk to the lower tail. The nine
  // colours match the nine edges between them, so adding a point means adding a colour.
  s.lowerBody({{2.30f, 0.21f}, {2.40f, 0.42f}, {2.37f, 0.74f}, {2.28f, 0.78f}, {0.62f, 0.82f}, {-1.42f, 0.86f},
               {-2.28f, 0.87f}, {-2.38f, 0.80f}, {-2.40f, 0.46f}, {-2.30f, 0.22f}},
              0.85f, 0.21f,
              {p.trim, p.paint, p.paint, p.paint, p.paint, p.paint, p.paint, p.paint, p.trim});
  s.band(0.21f, 0.50f, p.accent); // the lower tone
  // Starts at 0.50, where the lower tone ends; move both values together.
  s.band(0.50f, 0.57f, p.trim);   // rubbing strip

  // The first and last outline points repeat the body points (0.62, 0.82) and (-1.42, 0.86), so
  // the cabin meets the body without a gap. Change them in both places.
  s.cabin({.outline = {{0.62f, 0.82f}, {0.05f, 1.40f}, {-1.00f, 1.42f}, {-1.42f, 0.86f}},
           .beltHalfWidth = 0.80f,
           .roofHalfWidth = 0.72f,
           .edgeColors = {p.glass, p.paint, p.glass, p.paint},
           .pillars = {-0.42f},
           .windowFrom = -1.18f,
           .windowTo = 0.55f,
           .frame = 0.08f});

  s.detailPair({0.60f, 0.62f, 2.39f}, {0.40f, 0.16f, 0.02f}, p.lamp);
  s.detail({0.0f, 0.62f, 2.39f}, {0.62f, 0.16f, 0.02f}, p.trim); // grille
  s.detailPair({0.60f, 0.505f, 2.395f}, {0.40f, 0.05f, 0.02f}, p.indicator);
  s.box({0.0f, 0.33f, 2.42f}, {1.78f, 0.16f, 0.16f}, p.trim);
  s.box({0.0f, 0.34f, -2.42f}, {1.78f, 0.16f, 0.16f}, p.trim);
  s.detailPair({0.56f, 0.66f, -2.40f}, {0.54f, 0.20f, 0.02f}, p.tail);
  s.detailPair({0.56f, 0.53f, -2.40f}, {0.54f, 0.05f, 0.02f}, p.indicator);
  s.boxPair({0.85f, 0.95f, 0.50f}, {0.10f, 0.09f, 0.14f}, p.trim); // mirrors
  s.detail({-0.55f, 0.22f, -2.45f}, {0.08f, 0.08f, 0.12f}, p.dark); // exhaust
}

} // namespace

// The model is built on the first call and shared by all later ones, so the returned reference
// stays valid until the program exits.
const FamilyModel& boxerModel() {
  using engine::color::hex;
  static const FamilyModel model{"boxer", {1.35f, 1.30f, 1.45f, 1.45f, 0.62f, -0.15f},
                                 CarPalette{}.with(std::array{hex(0x24447A), hex(0xB9BDC3), hex(0x17181B),
                                                               hex(0xC4C7CC)}),
                                 {.spokes = 10, .rimRadius = 0.36f, .hubcap = true}, draw};
  return model;
}

} // namespace content
