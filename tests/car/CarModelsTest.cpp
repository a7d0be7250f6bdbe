// The car families' models: every body clears its wheels, also when fitted to
// a record with other wheel places; bodies wear their variant's swatches; the
// blanked look is one flat colour; wheels are authored at diameter 1 about x.
#include "support/TestWorld.h"

#include "car/CarConfiguration.h"
#include "content/cars/models/CarModels.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Follows the model's MeshFilter to its mesh without checking either pointer, so a model built
// without one crashes the test instead of failing it. The result is a reference, good only while
// the model's world lives.
const engine::Mesh& meshOf(const GameObject& model) { return *model.getComponent<engine::MeshFilter>()->mesh; }

// Compares exactly, with no tolerance, so a swatch is found only if the builder puts it on a
// vertex unshaded and unblended.
bool hasColor(const engine::Mesh& mesh, const Color& c) {
  return std::any_of(mesh.colors.begin(), mesh.colors.end(), [&](const Color& v) { return v == c; });
}

/// A record with the family's own wheel places, or one moved well away from them.
velora::CarConfiguration recordFor(std::string_view family, bool moved) {
  // The unmoved record copies the fit exactly. Both variants keep the same ground height, so only
  // the wheels' places and size differ between them.
  const content::CarModelFit fit = content::carModelFit(family);
  velora::CarConfiguration r;
  r.SuspensionAttachPoint = 0.55f;
  // Attach point minus target length gives back fit.groundY, so a resting wheel's lowest point
  // lies exactly at the height the family's fit names as ground.
  r.TargetSuspensionLength = 0.55f - fit.groundY;
  // Both axle distances are positive lengths from the centre, the front one towards +z and the
  // rear one towards -z. Adding 0.2 in front and taking 0.15 off behind therefore slides both
  // axles forward and makes the wheelbase 0.05 longer.
  r.FrontAxleDistanceFromCenter = fit.frontAxle + (moved ? 0.2f : 0.0f);
  r.RearAxleDistanceFromCenter = fit.rearAxle - (moved ? 0.15f : 0.0f);
  // The track is the full width between left and right wheels, so 0.12 more moves each front wheel
  // out by 0.06, and 0.08 more moves each rear wheel out by 0.04.
  r.FrontWheelsDistance = fit.frontTrack + (moved ? 0.12f : 0.0f);
  r.RearWheelsDistance = fit.rearTrack + (moved ? 0.08f : 0.0f);
  r.WheelDiameter = fit.wheelDiameter + (moved ? 0.05f : 0.0f);
  return r;
}

TEST(CarModels, EveryBodyLeavesRoomForItsWheels) {
  testing_support::TestWorld world;
  for (std::string_view family : content::carModelFamilies())
    for (bool moved : {false, true}) {
      const velora::CarConfiguration r = recordFor(family, moved);
      // The record is passed along so that the body can be shaped to these wheel places; the empty
      // swatch list leaves the family's own colours.
      const engine::Mesh& body = meshOf(content::buildCarBody(world, family, {}, &r));
      // A tyre is taken to be 0.36 of its diameter wide: at a diameter of 0.6 the radius is 0.3
      // and the tyre reaches 0.108 to each side of its centre.
      const float radius = r.WheelDiameter * 0.5f, halfWidth = r.WheelDiameter * 0.18f;
      const float centreY = r.SuspensionAttachPoint - r.TargetSuspensionLength + radius; // resting
      const std::array<Vec3, 4> wheels = {Vec3(-r.FrontWheelsDistance * 0.5f, centreY, r.FrontAxleDistanceFromCenter),
                                          Vec3(r.FrontWheelsDistance * 0.5f, centreY, r.FrontAxleDistanceFromCenter),
                                          Vec3(-r.RearWheelsDistance * 0.5f, centreY, -r.RearAxleDistanceFromCenter),
                                          Vec3(r.RearWheelsDistance * 0.5f, centreY, -r.RearAxleDistanceFromCenter)};
      // Counts each body vertex that lies in a wheel's space, a cylinder along x with 0.03 of
      // clearance around the tread. At a diameter of 0.6, a vertex counts if it is less than 0.33
      // from the axle line and less than 0.108 from the wheel's middle plane.
      int inside = 0;
      for (const Vec3& v : body.vertices)
        for (const Vec3& w : wheels)
          if (std::fabs(v.x - w.x) < halfWidth && std::hypot(v.y - w.y, v.z - w.z) < radius + 0.03f) ++inside;
      EXPECT_EQ(inside, 0) << family << (moved ? " on moved wheels" : "");
      // Over the wheels from end to end, and clear of the ground.
      const engine::Bounds b = body.bounds;
      EXPECT_GT(b.max().z, r.FrontAxleDistanceFromCenter + radius + 0.3f) << family;
      EXPECT_LT(b.min().z, -r.RearAxleDistanceFromCenter - radius - 0.3f) << family;
      // centreY - radius is the ground height, so the lowest point of the body must stay more than
      // 0.1 above the road.
      EXPECT_GT(b.min().y, centreY - radius + 0.1f) << family;
      // The tyre's outer face may stand out past the body's widest point, but by less than 0.05.
      EXPECT_GT(b.max().x, r.FrontWheelsDistance * 0.5f + halfWidth - 0.05f) << family;
    }
}

TEST(CarModels, BodiesWearTheirVariantsSwatchesAndTheBlankedLookIsOneFlatColour) {
  testing_support::TestWorld world;
  // Three different colours, so that each swatch has to turn up in its own right and none can pass
  // for another.
  const std::array<Color, 3> swatches = {engine::color::hex(0x123456), engine::color::hex(0x654321),
                                         engine::color::hex(0x0A0B0C)};
  for (std::string_view family : content::carModelFamilies()) {
    const engine::Mesh& body = meshOf(content::buildCarBody(world, family, swatches));
    for (const Color& c : swatches) EXPECT_TRUE(hasColor(body, c)) << family;
    // Built again without swatches, the family must not show the first test colour; otherwise
    // finding it above would prove nothing about the argument.
    const engine::Mesh& own = meshOf(content::buildCarBody(world, family, {}));
    EXPECT_FALSE(hasColor(own, swatches[0])) << family;

    const engine::Mesh& blanked = meshOf(content::buildBlankedCarBody(world, family));
    // Needs at least one vertex colour; every other one is then compared with it exactly.
    const Color first = blanked.colors.front();
    EXPECT_TRUE(std::all_of(blanked.colors.begin(), blanked.colors.end(), [&](const Color& c) { return c == first; }))
        << family;
    EXPECT_LT(blanked.triangleCount(), body.triangleCount()) << family << ": no lights or stripes";
    // The same silhouette.
    EXPECT_LT(math::distance(blanked.bounds.min(), body.bounds.min()), 0.1f) << family;
    // This is the distance between whole corners, so small differences along x, y and z add up
    // towards the 0.1 allowed.
    EXPECT_LT(math::distance(blanked.bounds.max(), body.bounds.max()), 0.1f) << family;
  }
}

TEST(CarModels, WheelsAreOneAcrossAndTurnAboutXWithTheRimOutside) {
  testing_support::TestWorld world;
  // Only the fourth swatch differs from white, which lets the loop below pick out the rim's
  // vertices by colour alone.
  const std::array<Color, 4> swatches = {engine::color::white, engine::color::white, engine::color::white,
                                         engine::color::hex(0xC08020)};
  for (std::string_view family : content::carModelFamilies()) {
    const engine::Mesh& wheel = meshOf(content::buildCarWheel(world, family, swatches));
    const Vec3 size = wheel.bounds.size();
    // Height and depth must both be 1, so that scaling the wheel by a record's WheelDiameter gives
    // its true size.
    EXPECT_NEAR(size.y, 1.0f, 0.01f) << family;
    EXPECT_NEAR(size.z, 1.0f, 0.01f) << family;
    EXPECT_LT(size.x, 0.5f) << family;
    // The centre must sit at the origin, or the wheel would wobble when turned about x.
    EXPECT_TRUE(math::equal(wheel.bounds.center, Vec3(0.0f))) << family;
    // The rim shows on the outer face (-x, a left-hand wheel) only.
    bool outer = false, inner = false;
    // Colours run parallel to the vertices, one per index. A rim vertex at exactly x = 0 counts as
    // inner and fails the test.
    for (std::size_t i = 0; i < wheel.vertices.size(); ++i)
      if (wheel.colors[i] == swatches[3]) (wheel.vertices[i].x < 0.0f ? outer : inner) = true;
    EXPECT_TRUE(outer && !inner) << family;
  }
}

TEST(CarModels, LooksAreKeptTemplatesAndUnknownFamiliesFallBack) {
  testing_support::TestWorld world;
  velora::CarConfiguration record = recordFor("ronin", false);
  content::applyCarLook(world, record, "RONIN"); // names ignore case
  // Stops here if either template is absent, since the lines below dereference both.
  ASSERT_TRUE(record.Body && record.Wheel);
  EXPECT_EQ(record.Body->name(), "ronin Body");
  EXPECT_EQ(record.Wheel->name(), "ronin Wheel");
  // The templates must stay inactive, so that they don't appear as cars themselves, and must
  // belong to a persistent scene.
  for (const GameObject* model : {record.Body.get(), record.Wheel.get()}) {
    EXPECT_FALSE(model->activeSelf());
    ASSERT_NE(model->scene(), nullptr);
    EXPECT_TRUE(model->scene()->persistent());
  }
  // Applied to the same record, so the blanked body has to replace the one set above.
  content::applyBlankedCarLook(world, record, "ronin");
  EXPECT_EQ(record.Body->name(), "ronin Blanked Body");

  // Starts capturing before the build, because the warning is logged during that call.
  engine::LogCapture log;
  GameObject& fallback = content::buildCarBody(world, "hovercraft", {});
  EXPECT_EQ(fallback.name(), "ae86 Body");
  EXPECT_TRUE(log.contains("CarModels: no model for car family \"hovercraft\"", engine::LogLevel::warning));
}

} // namespace

namespace {

TEST(CarModels, HeadAndTailLampsShineUnlitAtBothEndsAndTheBlankedLookHasNone) {
  testing_support::TestWorld world;
  for (std::string_view family : content::carModelFamilies()) {
    const GameObject& body = content::buildCarBody(world, family, {});
    // The lamps are a child with a mesh and renderer of their own, which lets them use another
    // shader and shadow setting than the bodywork.
    const engine::Transform* lights = body.transform().find("Lights");
    ASSERT_NE(lights, nullptr) << family;
    const auto* renderer = lights->gameObject().getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << family;
    EXPECT_EQ(renderer->material()->shader, engine::Shader::unlit) << family << ": lit from within";
    EXPECT_FALSE(renderer->castShadows) << family;
    const engine::Mesh& lamps = meshOf(lights->gameObject());
    // Starting from opposite extremes makes a lamp mesh without vertices fail both end checks
    // below instead of passing by chance.
    float front = -1e9f, rear = 1e9f;
    bool glowingRed = false;
    for (std::size_t i = 0; i < lamps.vertices.size(); ++i) {
      front = std::max(front, lamps.vertices[i].z);
      rear = std::min(rear, lamps.vertices[i].z);
      const Color& c = lamps.colors[i];
      // Asks for nearly full red with little green or blue: (1.0, 0.2, 0.2) counts, while a warm
      // white such as (1.0, 0.9, 0.8) does not.
      glowingRed = glowingRed || (c.x > 0.95f && c.y < 0.3f && c.z < 0.3f);
    }
    const engine::Bounds& b = meshOf(body).bounds;
    // Measured against the body's own mesh, which leaves out the lamps: the foremost lamp vertex
    // must lie less than 0.4 behind the nose, or ahead of it.
    EXPECT_GT(front, b.max().z - 0.4f) << family << ": headlamps at the nose";
    EXPECT_LT(rear, b.min().z + 0.4f) << family << ": tail lamps at the tail";
    EXPECT_TRUE(glowingRed) << family << ": the tail lamps' red is lifted to a glow";

    const GameObject& blanked = content::buildBlankedCarBody(world, family);
    EXPECT_EQ(blanked.transform().find("Lights"), nullptr) << family;
  }
}

} // namespace
