#pragma once
// Draws a low-poly car body in design space: metres, y up from the ground, z
// forward, x to the right, around the wheel places the design was drawn for.
// build() moves it onto the wheels of the car it is for, so the arches always sit
// over that car's wheels and the body at its ride height.
#include "content/cars/LowPolyMesh.h"
#include "content/cars/models/CarModelFit.h"
#include "content/cars/models/CarPalette.h"

#include <array>
#include <string>
#include <vector>

namespace content {

class CarShape {
public:
  CarShape(const CarPalette& palette, const CarModelFit& design, const CarModelFit& target);

  const CarPalette& palette() const { return palette_; }
  /// The small parts (lights, stripes, vents) are drawn; not in the blanked look.
  bool details() const { return palette_.details; }
  /// m, the wheels the arches are cut for.
  float wheelRadius() const { return target_.wheelRadius(); }
  /// Design z of the axles.
  float frontAxleZ() const { return design_.frontAxle; }
  float rearAxleZ() const { return -design_.rearAxle; }

  /// The lower body, with straight flanks. `over` runs from the front bottom corner
  /// over the top to the rear bottom corner, (z, y) points; overColors[i] colours the
  /// face from point i to point i + 1. The underside at sillY, with an arch over each
  /// axle and a dark wheel well inside it, closes the outline.
  void lowerBody(const std::vector<engine::Vec2>& over, float halfWidth, float sillY,
                 const std::vector<engine::Color>& overColors);
  /// Paints the lower body's flanks between two heights (two-tone, stripes, skirts).
  void band(float y0, float y1, const engine::Color& color);

  /// The glasshouse on the belt: a convex outline narrowing from the belt to the
  /// roof, with side glass from windowFrom to windowTo (z) cut by pillars.
  struct Cabin {
    std::vector<engine::Vec2> outline = {};
    float beltHalfWidth = 0.75f;
    float roofHalfWidth = 0.6f;
    /// Colours the faces between outline points, as in lowerBody.
    std::vector<engine::Color> edgeColors = {};
    /// z of the pillars between side windows.
    std::vector<float> pillars = {};
    float windowFrom = -10.0f;
    float windowTo = 10.0f;
    /// m of frame round the side glass.
    float frame = 0.07f;
  };
  void cabin(const Cabin& c);

  /// A closed side outline (z, y; concave allowed) extruded across the car.
  void shell(const std::vector<engine::Vec2>& outline, const std::vector<float>& halfWidths,
             const engine::Color& side, const std::vector<engine::Color>& edgeColors);
  /// The same outline on both flanks, between |x| = xInner and xOuter (flares, pods).
  void flanks(const std::vector<engine::Vec2>& outline, float xInner, float xOuter, const engine::Color& color);
  /// A wheel-arch flare on both flanks: a band of the given width round the arch
  /// over the axle at z, down to the sill (wide bodies, fenders).
  void flare(float axleZ, float width, float sillY, float xInner, float xOuter, const engine::Color& color);
  void box(const engine::Vec3& center, const engine::Vec3& size, const engine::Color& color);
  /// A box and its mirror image across the middle.
  void boxPair(const engine::Vec3& center, const engine::Vec3& size, const engine::Color& color);
  /// Small parts, left out of the blanked look.
  void detail(const engine::Vec3& center, const engine::Vec3& size, const engine::Color& color);
  void detailPair(const engine::Vec3& center, const engine::Vec3& size, const engine::Color& color);
  /// A flat strip laid on a line of the outline's top, from a to b (z, y), across
  /// x0..x1 (bonnet stripes, vents); a detail.
  void stripe(const engine::Vec2& a, const engine::Vec2& b, float x0, float x1, const engine::Color& color);
  /// A flat convex polygon (z, y) on both flanks at |x|, facing out (intakes); a detail.
  void sidePanel(const std::vector<engine::Vec2>& polygon, float x, const engine::Color& color);

  /// The mesh, moved onto the target's wheels.
  engine::MeshPtr build(std::string name) const;
  /// The head and tail lamps drawn as details, brightened, for an unlit material
  /// so that they shine at night; null when there are none.
  engine::MeshPtr buildLights(std::string name) const;

private:
  using Triangle = std::array<engine::Vec3, 3>;
  struct Band {
    float y0, y1;
    engine::Color color;
  };
  void face(const std::vector<engine::Vec3>& convex, const engine::Color& color, const engine::Vec3& outward) {
    face(isLamp(color) ? lights_ : mesh_, convex, color, outward);
  }
  /// Head and tail lamp colours go to the lights' mesh.
  bool isLamp(const engine::Color& color) const;
  engine::MeshPtr fitted(const LowPolyMesh& mesh, std::string name) const;
  static void face(LowPolyMesh& mesh, const std::vector<engine::Vec3>& convex, const engine::Color& color,
                   const engine::Vec3& outward);
  /// The lower body's flanks, cut into the bands' colours.
  void paintFlanks(LowPolyMesh& mesh) const;
  void extrude(const std::vector<engine::Vec2>& outline, const std::vector<float>& innerX,
               const std::vector<float>& outerX, bool throughMiddle, const engine::Color& side,
               const std::vector<engine::Color>& edgeColors, std::vector<Triangle>* caps);
  float archRadius() const;
  /// m the body's half width draws in at design z, behind the rear arches.
  float rearTaper(float z) const;
  static constexpr float kRearTaper = 0.16f;
  /// Points round the wheel's centre at rest from angle `from` to `to` (rad).
  void arc(std::vector<engine::Vec2>& out, float axleZ, float radius, float from, float to) const;
  std::vector<engine::Vec2> arch(float axleZ, float sillY) const;

  CarPalette palette_;
  CarModelFit design_;
  CarModelFit target_;
  LowPolyMesh mesh_;
  LowPolyMesh lights_;
  float rearEndZ_ = 0.0f; // the lower body's rearmost point, set by lowerBody
  std::vector<Triangle> lowerCaps_; // the lower body's right flank, drawn at build() in its bands
  std::vector<Band> bands_;
};

} // namespace content
