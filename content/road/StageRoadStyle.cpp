/*
 * Builds the fixed table of stage roads and looks roads up in it by name. A file-local function
 * for each stage starts from StageRoadStyle's defaults, overrides what differs and writes its
 * pieces with small helpers for recipes, paths, looks and colours. The table is made once, on
 * first use, and isn't changed afterwards, so pointers and references into it stay good until
 * exit. Its first entry is the default road, on which an unknown name falls back.
 */
#include "content/road/StageRoadStyle.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"

#include <string>

namespace content {
namespace {
using engine::color::hex;
using velora::SurfaceType;

// The defaults make a plain piece just a name and a path: it may come from the start, at weight 1,
// with no odd surface. The returned list follows the order of PieceRecipe's fields, where
// stretches come before the two numbers, so a change to that order must be matched here.
PieceRecipe Piece(std::string name, RoadPath path, int minNForSpawn = 0, float frequencyWeight = 1.0f,
                  std::vector<SurfaceStretch> stretches = {}) {
  return {std::move(name), std::move(path), std::move(stretches), minNForSpawn, frequencyWeight};
}

/// A straight with a rise and fall in its middle, `margin` m of level road at each end.
/// Crests are kept low for their length: a car at top speed stays on them or at most
/// hops, and lands on the straight beyond.
RoadPath Crest(float length, float margin, float height) {
  // Crest(80, 10, 1.1) is an 80 m straight whose hump runs from 10 m to 70 m. The margin has to
  // stay under half the length, or no room is left for the hump.
  return RoadPath().Straight(length).Hump(margin, length - margin, height);
}

// Equal arcs of opposite turn, so the piece leaves in the direction it entered, only shifted
// sideways. SBend(40, 30) is two arcs of about 20.9 m each and ends about 10.7 m to the side.
RoadPath SBend(float radius, float degrees) { return RoadPath().Arc(radius, degrees).Arc(radius, -degrees); }

// Covers sky, ambient light, fog, sun and ground tints; the rest of the look, such as sunSize or
// night, keeps StageLook's defaults. A stage sets those after assigning the result, since the
// assignment replaces the whole look.
StageLook Look(std::uint32_t skyTop, std::uint32_t skyHorizon, std::uint32_t skyGround, std::uint32_t ambientSky,
               std::uint32_t ambientGround, std::uint32_t fog, float fogStart, float fogEnd, std::uint32_t sun,
               float sunIntensity, engine::Vec3 sunEuler, std::uint32_t groundA, std::uint32_t groundB) {
  StageLook l;
  l.skyTop = hex(skyTop);
  l.skyHorizon = hex(skyHorizon);
  l.skyGround = hex(skyGround);
  l.ambientSky = hex(ambientSky);
  l.ambientGround = hex(ambientGround);
  l.fogColor = hex(fog);
  l.fogStart = fogStart;
  l.fogEnd = fogEnd;
  l.sunColor = hex(sun);
  l.sunIntensity = sunIntensity;
  l.sunEuler = sunEuler;
  l.groundA = hex(groundA);
  l.groundB = hex(groundB);
  return l;
}

// Eight plain numbers in the order of RoadColors' fields. Two swapped values still compile and
// show only as wrongly painted parts.
RoadColors Colors(std::uint32_t tarmac, std::uint32_t dirt, std::uint32_t line, std::uint32_t verge,
                  std::uint32_t wall, std::uint32_t wallTop, std::uint32_t barrier, std::uint32_t barrierStripe) {
  return {hex(tarmac), hex(dirt), hex(line), hex(verge), hex(wall), hex(wallTop), hex(barrier), hex(barrierStripe)};
}

/// Woodland lanes: a mix of everything, the default road.
StageRoadStyle Forest() {
  StageRoadStyle s;
  s.apiName = "forest";
  s.colors = Colors(0x1F1F21, 0x6B4521, 0xE6E6D9, 0x59472E, 0x999A9E, 0xBF1A14, 0xD91F1A, 0xF2F2F2);
  s.look = daylightLook();
  s.pieces = {
      Piece("Straight Short", RoadPath().Straight(20.0f)),
      Piece("Straight Long", RoadPath().Straight(40.0f)),
      Piece("Gentle Curve", RoadPath().Arc(50.0f, 45.0f)),
      Piece("Tight Curve", RoadPath().Arc(24.0f, 90.0f), 1, 0.5f),
      Piece("S-Bend", SBend(40.0f, 30.0f), 1, 1.0f),
      Piece("Hairpin", RoadPath().Arc(18.0f, 180.0f), 8, 0.2f),
      Piece("Crest", Crest(80.0f, 10.0f, 1.1f), 4, 0.8f),
      Piece("Dirt Stretch", RoadPath().Straight(40.0f), 2, 1.0f, {{8.0f, 32.0f, SurfaceType::dirt}}),
  };
  return s;
}

/// A night expressway: three wide lanes, long fast sweepers, no tight corner.
StageRoadStyle Wangan() {
  StageRoadStyle s;
  s.apiName = "wangan";
  s.crossSection.roadHalfWidth = 7.0f;
  s.crossSection.vergeWidth = 1.5f;
  s.crossSection.wallHeight = 1.1f;
  // The road is 14 m wide, so lines at a sixth of that on either side of the centre cut it into
  // three lanes of about 4.67 m.
  s.crossSection.laneLines = {-2.33f, 2.33f};
  s.vergeSurface = SurfaceType::tarmac;
  s.colors = Colors(0x26272B, 0x4A3B2A, 0xEDEDED, 0x45464B, 0xB0B2B8, 0xE0A030, 0xE0A030, 0x202020);
  s.look = Look(0x070B1F, 0x2A2F55, 0x101020, 0x3A4266, 0x1E1E28, 0x1C2040, 40.0f, 230.0f, 0xFFC98A, 0.55f,
                {35.0f, 200.0f, 0.0f}, 0x1E2A22, 0x1A251E);
  s.look.sunSize = 1.5f;
  s.look.sunGlow = 0.3f;
  s.look.ambientIntensity = 0.9f;
  s.look.night = true;
  s.pieces = {
      Piece("Straight", RoadPath().Straight(60.0f)),
      Piece("Long Straight", RoadPath().Straight(100.0f), 0, 0.6f),
      Piece("Sweeper", RoadPath().Arc(120.0f, 30.0f)),
      Piece("Long Sweeper", RoadPath().Arc(200.0f, 25.0f), 0, 0.8f),
      Piece("Lane Change", SBend(150.0f, 20.0f), 1, 0.8f),
      Piece("Interchange Curve", RoadPath().Arc(70.0f, 60.0f), 3, 0.5f),
      Piece("Rise", Crest(100.0f, 10.0f, 1.9f), 4, 0.5f),
  };
  return s;
}

/// Gravel through meadows: a dirt road with fast and square bends, small yumps and
/// the odd tarmac patch.
StageRoadStyle GrassRally() {
  StageRoadStyle s;
  s.apiName = "grassrally";
  // Dirt is the base surface here, so the stretch below works the other way round: it names tarmac
  // for 10 m to 30 m of its 40 m piece, and the rest stays dirt.
  s.roadSurface = SurfaceType::dirt;
  s.crossSection.roadHalfWidth = 4.5f;
  s.crossSection.vergeWidth = 1.5f;
  s.crossSection.wallHeight = 1.0f;
  s.colors = Colors(0x2A2A2C, 0x8A6640, 0xE6E6D9, 0x5E8C3A, 0x8B5A2B, 0xD9C27A, 0xD9C27A, 0x8B5A2B);
  s.look = Look(0x5B8FD6, 0xE4ECEF, 0xC3CDB5, 0x8A9AAE, 0x5F6A3E, 0xDDE6E8, 50.0f, 240.0f, 0xFFF0D0, 0.9f,
                {40.0f, 120.0f, 0.0f}, 0x6FA84A, 0x62993F);
  // Radii are measured on the centre line. The walls' outer faces are 6.5 m out, so the 12 m
  // hairpin leaves 5.5 m between its inner wall and the arc's centre; widening the road eats into
  // that.
  s.pieces = {
      Piece("Straight", RoadPath().Straight(30.0f)),
      Piece("Long Straight", RoadPath().Straight(50.0f), 0, 0.6f),
      Piece("Rally Bend", RoadPath().Arc(30.0f, 60.0f)),
      Piece("Fast Bend", RoadPath().Arc(55.0f, 40.0f)),
      Piece("Square Bend", RoadPath().Arc(18.0f, 90.0f), 2, 0.6f),
      Piece("Esses", SBend(28.0f, 45.0f), 1, 0.8f),
      Piece("Hairpin", RoadPath().Arc(12.0f, 180.0f), 10, 0.15f),
      Piece("Yump", Crest(70.0f, 10.0f, 0.75f), 3, 0.8f),
      Piece("Tarmac Patch", RoadPath().Straight(40.0f), 2, 0.5f, {{10.0f, 30.0f, SurfaceType::tarmac}}),
  };
  return s;
}

/// Between factory halls: flat, grey and square, corners at every block.
StageRoadStyle Industrial() {
  StageRoadStyle s;
  s.apiName = "industrial";
  s.crossSection.vergeWidth = 0.8f;
  s.crossSection.wallHeight = 1.5f;
  s.colors = Colors(0x2B2B2D, 0x4E4638, 0xE8C520, 0x5A5A5A, 0x7D7F82, 0xE8C520, 0xE8C520, 0x1A1A1A);
  s.look = Look(0x7E8A96, 0xC9C2B0, 0x9A9488, 0x8C8C90, 0x4E4A44, 0xB8B2A2, 40.0f, 200.0f, 0xFFE2B0, 0.8f,
                {30.0f, 60.0f, 0.0f}, 0x5D5C57, 0x55544F);
  // Both right-angle corners have a minimum of 0 and weights of 1.0 and 0.7, so they can turn up
  // right after the opening straight.
  s.pieces = {
      Piece("Straight Short", RoadPath().Straight(20.0f)),
      Piece("Straight", RoadPath().Straight(40.0f)),
      Piece("Factory Corner", RoadPath().Arc(18.0f, 90.0f)),
      Piece("Wide Corner", RoadPath().Arc(30.0f, 90.0f), 0, 0.7f),
      Piece("Chicane", SBend(24.0f, 30.0f), 1, 0.8f),
      Piece("Kink", RoadPath().Arc(45.0f, 25.0f), 0, 0.6f),
      Piece("Gravel Yard", RoadPath().Straight(40.0f), 3, 0.4f, {{10.0f, 30.0f, SurfaceType::dirt}}),
  };
  return s;
}

/// Along the quays: long straights between warehouses, harbour corners and a ramp.
StageRoadStyle Dock() {
  StageRoadStyle s;
  s.apiName = "dock";
  s.crossSection.roadHalfWidth = 5.5f;
  s.vergeSurface = SurfaceType::tarmac;
  s.colors = Colors(0x303236, 0x5A4B38, 0xF0F0F0, 0x6E6A62, 0x2F5D8C, 0xF2F2F2, 0xE85D1A, 0xF2F2F2);
  // Quays after dark under a cold moon; sodium lamps light the road.
  s.look = Look(0x050A18, 0x1E2C48, 0x0A1020, 0x3C4A70, 0x1C2028, 0x141C30, 35.0f, 210.0f, 0xB8C8F0, 0.5f,
                {38.0f, -40.0f, 0.0f}, 0x0B1D30, 0x0A1A2C);
  s.look.sunSize = 1.2f;
  s.look.sunGlow = 0.25f;
  s.look.shadowStrength = 0.5f;
  s.look.night = true;
  // The 180-degree turn at a 15 m radius is about 47 m long. It is held back for eight pieces and
  // then has a fifth of the base weight.
  s.pieces = {
      Piece("Quay", RoadPath().Straight(40.0f)),
      Piece("Long Quay", RoadPath().Straight(70.0f), 0, 0.7f),
      Piece("Dock Corner", RoadPath().Arc(20.0f, 90.0f), 0, 0.8f),
      Piece("Harbour Curve", RoadPath().Arc(60.0f, 30.0f)),
      Piece("Crane Chicane", SBend(30.0f, 25.0f), 1, 0.8f),
      Piece("Pier Turn", RoadPath().Arc(15.0f, 180.0f), 8, 0.2f),
      Piece("Ramp", Crest(60.0f, 10.0f, 0.5f), 3, 0.6f),
  };
  return s;
}

/// A neon grid at dusk: wide sweeping curves and rolling dunes.
StageRoadStyle Vaporwave() {
  StageRoadStyle s;
  s.apiName = "vaporwave";
  s.crossSection.roadHalfWidth = 6.0f;
  s.crossSection.vergeWidth = 0.5f;
  s.crossSection.wallHeight = 1.0f;
  s.crossSection.laneLines = {0.0f};
  s.vergeSurface = SurfaceType::tarmac;
  s.colors = Colors(0x2A0E3D, 0x3D1A4F, 0x00E5FF, 0x14052A, 0xFF3FD0, 0x00E5FF, 0xFF3FD0, 0x00E5FF);
  s.look = Look(0x1A0638, 0xFF6FB5, 0x3A0D5C, 0x8A4FB0, 0x301040, 0xC24C9C, 60.0f, 280.0f, 0xFFB0E0, 1.0f,
                {12.0f, 0.0f, 0.0f}, 0x1B0836, 0x2A0F4F);
  s.look.skyExponent = 0.45f;
  s.look.sunSize = 8.0f;
  s.look.sunGlow = 0.8f;
  // The double dune's humps meet at 50 m: one runs from 5 m to 50 m, the other from 50 m to 95 m,
  // which leaves 5 m of level road at each end.
  s.pieces = {
      Piece("Grid Straight", RoadPath().Straight(40.0f)),
      Piece("Long Grid", RoadPath().Straight(80.0f), 0, 0.6f),
      Piece("Sweep", RoadPath().Arc(60.0f, 60.0f)),
      Piece("Wave", SBend(50.0f, 35.0f), 1, 1.0f),
      Piece("Spiral", RoadPath().Arc(35.0f, 120.0f), 3, 0.5f),
      Piece("Dune", Crest(90.0f, 10.0f, 1.5f), 2, 0.8f),
      Piece("Double Dune", RoadPath().Straight(100.0f).Hump(5.0f, 50.0f, 0.6f).Hump(50.0f, 95.0f, 0.6f), 4, 0.5f),
  };
  return s;
}

/// Red rock country: winding road with switchbacks, hairpins and crests.
StageRoadStyle Canyon() {
  StageRoadStyle s;
  s.apiName = "canyon";
  s.crossSection.vergeWidth = 1.5f;
  s.colors = Colors(0x2E2A28, 0x8C4A26, 0xF2E6C8, 0xA8582E, 0x8E4A2A, 0xB86A3C, 0xB83A1E, 0xF2E6C8);
  s.look = Look(0x3F78C2, 0xF2D3A6, 0xC99A6B, 0x9C8A80, 0x6B4030, 0xE8C49A, 70.0f, 300.0f, 0xFFE0B0, 1.05f,
                {45.0f, 80.0f, 0.0f}, 0xB5683A, 0xA85F34);
  // A hump on an arc has to fit the arc's length. 120 m at 25 degrees is about 52.4 m long, so the
  // crest bend's hump from 4 m to 48 m leaves about 4.4 m level before the joint.
  s.pieces = {
      Piece("Straight", RoadPath().Straight(30.0f)),
      Piece("Canyon Bend", RoadPath().Arc(40.0f, 70.0f)),
      Piece("Switchback", RoadPath().Arc(22.0f, 90.0f), 1, 0.7f),
      Piece("Cliff Hairpin", RoadPath().Arc(15.0f, 180.0f), 5, 0.3f),
      Piece("Esses", SBend(35.0f, 40.0f), 1, 0.8f),
      Piece("Mesa Crest", Crest(90.0f, 10.0f, 1.5f), 2, 0.8f),
      Piece("Crest Bend", RoadPath().Arc(120.0f, 25.0f).Hump(4.0f, 48.0f, 0.25f), 3, 0.6f),
      Piece("Wash", RoadPath().Straight(40.0f), 3, 0.5f, {{8.0f, 32.0f, SurfaceType::dirt}}),
  };
  return s;
}

/// Night streets: narrow, short blocks, tight city corners.
StageRoadStyle Tokyo() {
  StageRoadStyle s;
  // Lookups need this name, not the function's: "tokyo" finds nothing and ends on the forest road.
  s.apiName = "tokyo2";
  s.crossSection.roadHalfWidth = 4.5f;
  s.crossSection.vergeWidth = 0.8f;
  s.crossSection.wallHeight = 1.3f;
  s.crossSection.laneLines = {0.0f};
  s.vergeSurface = SurfaceType::tarmac;
  s.colors = Colors(0x1D1E22, 0x3A3226, 0xF2F2F2, 0x55565C, 0x3A3C44, 0x39D7FF, 0xFF2E63, 0xF2F2F2);
  s.look = Look(0x0A0A1A, 0x3B2550, 0x151520, 0x5A5078, 0x2A2230, 0x2D2140, 30.0f, 200.0f, 0xC8D8FF, 0.5f,
                {40.0f, 150.0f, 0.0f}, 0x202026, 0x1B1B21);
  s.look.sunSize = 0.0f;
  s.look.ambientIntensity = 0.9f;
  s.look.night = true;
  s.propAnchorSpacing = 8.0f;
  // A block and an avenue to get going, and no square corner among the first pieces:
  // a beginner met one before the throttle was up and hit the wall.
  s.opening = {0, 1};
  // The opening refers to these by index, so the city block and the avenue must stay at 0 and 1.
  // With those two laid, the choice is the block, the avenue, the zigzag and the kink; the wide
  // corner joins at three pieces and the city corner at four.
  s.pieces = {
      Piece("City Block", RoadPath().Straight(25.0f)),
      Piece("Avenue", RoadPath().Straight(50.0f), 0, 0.6f),
      Piece("City Corner", RoadPath().Arc(14.0f, 90.0f), 4),
      Piece("Wide Corner", RoadPath().Arc(22.0f, 90.0f), 3, 0.7f),
      Piece("Zigzag", SBend(24.0f, 30.0f), 1, 0.8f),
      Piece("Kink", RoadPath().Arc(40.0f, 20.0f), 0, 0.6f),
      Piece("U-Turn", RoadPath().Arc(12.0f, 180.0f), 8, 0.15f),
      Piece("Bridge", Crest(60.0f, 8.0f, 0.6f), 3, 0.4f),
  };
  return s;
}

/// A race circuit: wide track, kerbs, long straights, a carousel and a hairpin.
StageRoadStyle Raceway() {
  StageRoadStyle s;
  s.apiName = "raceway";
  s.crossSection.roadHalfWidth = 7.0f;
  s.crossSection.vergeWidth = 2.0f;
  s.vergeSurface = SurfaceType::tarmac; // kerbs
  s.colors = Colors(0x2C2C2E, 0x6B5436, 0xFFFFFF, 0xD22B2B, 0xC8CCD0, 0x2D5FD1, 0x2D5FD1, 0xFFFFFF);
  // A race afternoon: a deep clear sky going golden at the horizon, a low warm sun
  // and mown grass in light and dark stripes.
  s.look = Look(0x1D4FB0, 0xF2DDB8, 0xC9B898, 0x8090B0, 0x5A5A40, 0xEAD9BC, 90.0f, 340.0f, 0xFFD9A8, 1.05f,
                {28.0f, 60.0f, 0.0f}, 0x4E9A3A, 0x3F8A30);
  s.look.skyExponent = 0.4f;
  s.look.sunSize = 3.5f;
  s.look.sunGlow = 0.6f;
  // This is the table's widest cross-section, with prop anchors 11.5 m from the centre line. On
  // the 16 m hairpin the inner ones are 4.5 m from the arc's centre; a radius under 11.5 m would
  // push them past it.
  s.pieces = {
      Piece("Straight", RoadPath().Straight(40.0f)),
      Piece("Main Straight", RoadPath().Straight(80.0f), 0, 0.6f),
      Piece("Fast Sweeper", RoadPath().Arc(90.0f, 40.0f)),
      Piece("Turn", RoadPath().Arc(30.0f, 90.0f)),
      Piece("Chicane", SBend(25.0f, 40.0f), 1, 0.8f),
      Piece("Esses", SBend(45.0f, 30.0f), 1, 0.8f),
      Piece("Carousel", RoadPath().Arc(35.0f, 120.0f), 2, 0.5f),
      Piece("Hairpin", RoadPath().Arc(16.0f, 180.0f), 6, 0.25f),
      Piece("Crest", Crest(70.0f, 10.0f, 0.75f), 3, 0.5f),
  };
  return s;
}

/// The first drive: wide, walled softly, only gentle bends.
StageRoadStyle Tutorial() {
  StageRoadStyle s;
  s.apiName = "tutorial";
  s.crossSection.roadHalfWidth = 6.0f;
  s.crossSection.wallHeight = 1.0f;
  s.colors = Colors(0x242427, 0x6B4521, 0xF2F2F2, 0x59472E, 0xDADADA, 0x2FA84F, 0x2FA84F, 0xF2F2F2);
  // A soft morning on an old airfield: pale sky blushing at the horizon, dry grass.
  s.look = Look(0x6FA6E0, 0xF7E3D2, 0xD8CFC0, 0x9AA6BC, 0x6A6450, 0xF3E4D6, 70.0f, 300.0f, 0xFFE8CC, 0.9f,
                {24.0f, 110.0f, 0.0f}, 0xA7B66A, 0x9CAC60);
  s.look.skyExponent = 0.7f;
  s.look.sunGlow = 0.7f;
  // Until two pieces are down there are only straights and the gentle curve. The sharpest bend,
  // with a 35 m radius, waits for three.
  s.pieces = {
      Piece("Straight", RoadPath().Straight(30.0f)),
      Piece("Long Straight", RoadPath().Straight(50.0f), 0, 0.6f),
      Piece("Gentle Curve", RoadPath().Arc(60.0f, 45.0f)),
      Piece("Curve", RoadPath().Arc(35.0f, 90.0f), 3, 0.6f),
      Piece("S-Bend", SBend(50.0f, 30.0f), 2, 0.8f),
  };
  return s;
}

} // namespace

engine::Color StageRoadStyle::SurfaceColor(velora::SurfaceType surface) const {
  // Anything but dirt gets the tarmac colour, an unspecified surface included, whatever the
  // stage's roadSurface is.
  return surface == SurfaceType::dirt ? colors.dirt : colors.tarmac;
}

std::span<const StageRoadStyle> stageRoadStyles() {
  // Built on the first call; C++ makes other threads wait while one builds it. The vector is
  // const, so its elements never move and pointers to them stay valid. Forest has to stay first,
  // because defaultStageRoadStyle() takes the front.
  static const std::vector<StageRoadStyle> styles{Forest(),   Wangan(),    GrassRally(), Industrial(), Dock(),
                                                  Vaporwave(), Canyon(),    Tokyo(),      Raceway(),    Tutorial()};
  return styles;
}

// Scans in table order and returns the first match, so apiNames must differ by more than letter
// case. The pointer leads into the static table: callers may keep it and must not free it.
const StageRoadStyle* findStageRoadStyle(std::string_view apiName) {
  for (const StageRoadStyle& s : stageRoadStyles())
    if (engine::equalsIgnoreCase(s.apiName, apiName)) return &s;
  return nullptr;
}

// For callers that need a road whatever the name. An unknown name logs its error on every call; to
// tell a missing road apart, use findStageRoadStyle().
const StageRoadStyle& stageRoadStyle(std::string_view apiName) {
  if (const StageRoadStyle* s = findStageRoadStyle(apiName)) return *s;
  engine::log::error("Road: no road for stage \"" + std::string(apiName) + "\"; laying the forest road instead.");
  return defaultStageRoadStyle();
}

const StageRoadStyle& defaultStageRoadStyle() { return stageRoadStyles().front(); }

} // namespace content
