// A wide-body GT: a long bonnet with the cabin set far back, flared arches, a
// short deck with a cut-off tail, twin stripes over the length of the car.
#include "content/cars/models/CarShape.h"
#include "content/cars/models/FamilyModel.h"

#include <array>

namespace content {
namespace {

// Profile points are {z, y} in metres with the nose at +z. The body goes down first and the other
// parts are placed against its numbers, so a change to the profile has to be carried into the
// cabin, stripes, lamps and tail below.
void draw(CarShape& s) {
  const CarPalette& p = s.palette();
  // Kept under a name because the stripes reuse its points: 2 to 4 run up the nose and along the
  // bonnet, 5 to 6 are the rear deck.
  const std::vector<engine::Vec2> top = {{2.34f, 0.18f}, {2.44f, 0.34f}, {2.34f, 0.56f}, {1.95f, 0.78f},
                                         {0.00f, 0.88f}, {-1.62f, 0.93f}, {-2.26f, 0.92f}, {-2.38f, 0.74f},
                                         {-2.36f, 0.26f}};
  // One colour for each edge between neighbouring points, so nine points take eight colours.
  s.lowerBody(top, 0.92f, 0.18f,
              {p.trim, p.paint, p.paint, p.paint, p.paint, p.paint, p.paint, p.trim});
  // The axle positions come from the shape, so the arches stay over the wheels if the wheelbase
  // changes.
  s.flare(s.frontAxleZ(), 0.13f, 0.18f, 0.88f, 0.99f, p.paint);
  s.flare(s.rearAxleZ(), 0.13f, 0.18f, 0.88f, 0.99f, p.paint);
  s.band(0.18f, 0.26f, p.trim);

  // The outline starts on top[4] and ends on top[5]; move those points together or the cabin no
  // longer meets the body.
  s.cabin({.outline = {{0.00f, 0.88f}, {-0.62f, 1.25f}, {-1.02f, 1.26f}, {-1.62f, 0.93f}},
           .beltHalfWidth = 0.84f,
           .roofHalfWidth = 0.60f,
           .edgeColors = {p.glass, p.paint, p.glass, p.paint},
           .pillars = {-1.15f},
           .windowFrom = -1.42f,
           .windowTo = -0.10f});

  // Twin stripes from nose to tail, in the second tone.
  for (float side : {1.0f, -1.0f}) {
    const float x0 = side * 0.10f, x1 = side * 0.28f;
    s.stripe(top[2], top[3], x0, x1, p.accent);
    s.stripe(top[3], top[4], x0, x1, p.accent);
    // The roof piece repeats the second and third cabin points. The glass before and behind it
    // gets no stripe.
    s.stripe({-0.62f, 1.25f}, {-1.02f, 1.26f}, x0, x1, p.accent);
    s.stripe(top[5], top[6], x0, x1, p.accent);
    // The lamps lie on the slope from top[2] to top[3], outside the stripes: they begin at 0.50,
    // the stripes end at 0.28.
    s.stripe({2.32f, 0.565f}, {2.10f, 0.69f}, side * 0.50f, side * 0.82f, p.lamp);
  }
  s.detail({0.0f, 0.36f, 2.43f}, {0.90f, 0.14f, 0.03f}, p.dark); // mouth
  s.box({0.0f, 0.19f, 2.38f}, {1.70f, 0.03f, 0.20f}, p.trim);    // splitter
  // At 0.935 the panel stands just proud of the body's 0.92.
  s.sidePanel({{0.85f, 0.45f}, {0.85f, 0.62f}, {0.62f, 0.62f}, {0.62f, 0.45f}}, 0.935f, p.dark); // vents
  s.detailPair({0.60f, 0.64f, -2.385f}, {0.34f, 0.12f, 0.02f}, p.tail);
  s.detail({0.0f, 0.64f, -2.39f}, {0.70f, 0.10f, 0.01f}, p.dark);
  s.detailPair({0.30f, 0.24f, -2.38f}, {0.09f, 0.08f, 0.10f}, p.trim); // quad exhaust
  s.detailPair({0.45f, 0.24f, -2.38f}, {0.09f, 0.08f, 0.10f}, p.trim);
  s.boxPair({0.89f, 0.98f, -0.12f}, {0.10f, 0.07f, 0.14f}, p.paint); // mirrors
}

} // namespace

const FamilyModel& tempestModel() {
  using engine::color::hex;
  // Built on the first call and shared by later ones; draw is handed over as a function, not run
  // here.
  static const FamilyModel model{"tempest", {1.45f, 1.25f, 1.62f, 1.62f, 0.68f, -0.15f},
                                 CarPalette{}.with(std::array{hex(0x1F5FBF), hex(0xF2F2EE), hex(0x141416),
                                                               hex(0xB5B9BF)}),
                                 {.spokes = 10, .rimRadius = 0.38f}, draw};
  return model;
}

} // namespace content
