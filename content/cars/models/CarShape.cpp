/*
 * Builds a car body as flat-coloured low-poly geometry from side outlines, boxes and small
 * details. Drawing calls work in the design's coordinates and collect lit parts apart from lamps.
 * lowerBody() holds its flanks back in lowerCaps_ and band() only records a range, so build() can
 * cut and paint the flanks once all bands are known. lowerBody() also sets rearEndZ_, which the
 * taper in cabin() reads, so it has to come before cabin(). build() and buildLights() move the
 * finished vertices to the target car's wheels and leave the collected geometry as it was.
 */
#include "content/cars/models/CarShape.h"
#include "content/cars/models/WheelModel.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Outlines are (z, y) points: Vec2.x is z, Vec2.y is y.
float signedArea(const std::vector<Vec2>& p) {
  // Shoelace formula: positive for counter-clockwise, with z to the right and y up. The square
  // (0,0), (1,0), (1,1), (0,1) gives 1, and the reverse order gives -1.
  float a = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

float cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so an ear that another
// vertex touches is not cut.
bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  const float d1 = cross2(b - a, p - a), d2 = cross2(c - b, p - b), d3 = cross2(a - c, p - c);
  return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

/// Ear clipping of a simple counter-clockwise polygon; concave outlines (wheel arches) are fine.
std::vector<std::array<int, 3>> triangulate(const std::vector<Vec2>& p) {
  std::vector<std::array<int, 3>> out;
  std::vector<int> left(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) left[i] = static_cast<int>(i);
  // Each pass cuts one ear, a convex corner with no other vertex in its triangle, and drops its
  // tip from the list. Four points give one ear here and a last triangle from the fan below.
  while (left.size() > 3) {
    const std::size_t n = left.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
      if (cross2(p[b] - p[a], p[c] - p[b]) <= 1e-7f) continue; // reflex or flat
      bool empty = true;
      for (int k : left)
        if (k != a && k != b && k != c && inTriangle(p[k], p[a], p[b], p[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break; // degenerate rest: close it as a fan
  }
  for (std::size_t i = 1; i + 1 < left.size(); ++i) out.push_back({left[0], left[i], left[i + 1]});
  return out;
}

/// The part of a convex polygon on one side of a plane along an axis (0 x, 1 y, 2 z).
std::vector<Vec3> clip(const std::vector<Vec3>& poly, int axis, float at, bool keepAbove) {
  std::vector<Vec3> out;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3& a = poly[i];
    const Vec3& b = poly[(i + 1) % n];
    const float da = keepAbove ? a[axis] - at : at - a[axis];
    const float db = keepAbove ? b[axis] - at : at - b[axis];
    if (da >= 0.0f) out.push_back(a);
    // The edge crosses the plane at da / (da - db) of its length: distances 1 and -3 give 1/4. A
    // corner exactly on the plane can come out twice; face() drops the empty triangle that makes.
    if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

std::vector<Vec3> toSide(const std::vector<Vec2>& zy, float x) {
  std::vector<Vec3> out;
  for (const Vec2& p : zy) out.emplace_back(x, p.y, p.x);
  return out;
}

// Mirroring reverses the winding, but face() turns each triangle by its outward direction, so the
// points need no reordering.
std::vector<Vec3> mirrored(std::vector<Vec3> poly) {
  for (Vec3& v : poly) v.x = -v.x;
  return poly;
}

/// A convex counter-clockwise outline shrunk by d on every side.
std::vector<Vec2> inset(const std::vector<Vec2>& p, float d) {
  const std::size_t n = p.size();
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& a0 = p[(i + n - 1) % n];
    const Vec2& a1 = p[i];
    const Vec2& b1 = p[(i + 1) % n];
    const Vec2 e1 = a1 - a0, e2 = b1 - a1;
    // The inside lies to the left of a counter-clockwise edge, so both edge lines move inwards by
    // d.
    const Vec2 n1 = math::normalize(Vec2(-e1.y, e1.x)), n2 = math::normalize(Vec2(-e2.y, e2.x));
    const Vec2 p1 = a0 + n1 * d, p2 = a1 + n2 * d;
    const float den = cross2(e1, e2);
    // Edges in one line have no single crossing point; the corner just moves straight in.
    if (std::fabs(den) < 1e-9f) {
      out.push_back(p2);
      continue;
    }
    // The new corner is where the two moved lines cross. On a 2 by 2 square with d = 0.1, the
    // corner (0, 0) lands on (0.1, 0.1).
    out.push_back(p1 + e1 * (cross2(p2 - p1, e2) / den));
  }
  return out;
}

} // namespace

CarShape::CarShape(const CarPalette& palette, const CarModelFit& design, const CarModelFit& target)
    : palette_(palette), design_(design), target_(target) {}

void CarShape::face(LowPolyMesh& mesh, const std::vector<Vec3>& convex, const Color& color, const Vec3& outward) {
  // A fan; each triangle is turned to show towards `outward`.
  for (std::size_t i = 1; i + 1 < convex.size(); ++i) {
    const Vec3 &a = convex[0], &b = convex[i], &c = convex[i + 1];
    // Triangles with almost no area, such as those from repeated points, have no usable direction
    // and are left out.
    if (math::sqrMagnitude(glm::cross(b - a, c - a)) < 1e-12f) continue;
    mesh.triangle(a, b, c, color, (a + b + c) / 3.0f - outward * 0.1f);
  }
}

// Sweeps a side outline across the car. With throughMiddle it makes one solid from -outerX to
// +outerX and innerX goes unused, though it must still have an entry per point; otherwise it makes
// a slab from innerX to outerX on each side. Widths are per point, so the flanks can lean or
// taper. With caps, the outer flank triangles go there and no flank enters the mesh. Fewer than
// three points or mismatched widths draw nothing.
void CarShape::extrude(const std::vector<Vec2>& given, const std::vector<float>& innerX,
                       const std::vector<float>& outerX, bool throughMiddle, const Color& side,
                       const std::vector<Color>& edgeColors, std::vector<Triangle>* caps) {
  const std::size_t n = given.size();
  if (n < 3 || innerX.size() != n || outerX.size() != n) return;
  // Work counter-clockwise; edge colours follow their edges.
  std::vector<Vec2> p = given;
  std::vector<float> xi = innerX, xo = outerX;
  std::vector<Color> edges(n, side);
  for (std::size_t i = 0; i < n && i < edgeColors.size(); ++i) edges[i] = edgeColors[i];
  if (signedArea(p) < 0.0f) {
    std::reverse(p.begin(), p.end());
    std::reverse(xi.begin(), xi.end());
    std::reverse(xo.begin(), xo.end());
    // Edge i ran from point i to i + 1; reversed, it runs from n-2-i to n-1-i.
    std::vector<Color> r(n);
    // With n = 4, edge 0 moves to slot 2, while the closing edge 3 stays in slot 3.
    for (std::size_t i = 0; i < n; ++i) r[(2 * n - 2 - i) % n] = edges[i];
    edges = r;
  }
  const auto triangles = triangulate(p);
  auto at = [&](std::size_t i, float x) { return Vec3(x, p[i].y, p[i].x); };
  for (float mirror : {1.0f, -1.0f}) {
    if (throughMiddle && mirror < 0.0f) break; // one solid from -outer to +outer
    auto xIn = [&](std::size_t i) { return throughMiddle ? -xo[i] : mirror * xi[i]; };
    auto xOut = [&](std::size_t i) { return mirror * xo[i]; };
    const Vec3 out(mirror, 0.0f, 0.0f);
    for (const auto& t : triangles) {
      const Triangle outer = {at(t[0], xOut(t[0])), at(t[1], xOut(t[1])), at(t[2], xOut(t[2]))};
      if (caps) { // both flanks are painted later
        caps->push_back(outer);
        continue;
      }
      face({outer.begin(), outer.end()}, side, out);
      face({at(t[0], xIn(t[0])), at(t[1], xIn(t[1])), at(t[2], xIn(t[2]))}, side, -out);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      const Vec2 e = p[j] - p[i];
      const Vec3 normal = math::normalize(Vec3(0.0f, -e.x, e.y)); // outward for counter-clockwise
      face({at(i, xIn(i)), at(j, xIn(j)), at(j, xOut(j)), at(i, xOut(i))}, edges[i], normal);
    }
  }
}

float CarShape::rearTaper(float z) const {
  // Behind the rear arches the body draws in, so that from the chase camera the
  // rear tyres show past its corners.
  const float from = -design_.rearAxle - archRadius();
  // The draw-in grows from 0 at the arch's rear edge to kRearTaper at rearEndZ_ and stays there
  // beyond it. With the arch edge at -1.52 and the rear end at -2.08, z = -1.80 gets half. A body
  // that ends before the arch edge gets none.
  if (z >= from || rearEndZ_ >= from) return 0.0f;
  return kRearTaper * math::clamp01((from - z) / (from - rearEndZ_));
}

float CarShape::archRadius() const { return wheelRadius() + 0.07f; } // room for the suspension to work

void CarShape::arc(std::vector<Vec2>& out, float axleZ, float radius, float from, float to) const {
  const int segments = 7;
  // Eight points, both ends included. From kPi down to 0 the arc runs from the rear, over the top,
  // to the front.
  for (int k = 0; k <= segments; ++k) {
    const float t = from + (to - from) * static_cast<float>(k) / segments;
    out.emplace_back(axleZ + radius * std::cos(t), wheelRadius() + radius * std::sin(t));
  }
}

// The points run from rear to front, the direction in which lowerBody() closes its outline along
// the underside.
std::vector<Vec2> CarShape::arch(float axleZ, float sillY) const {
  const float r = archRadius(), cy = wheelRadius();
  std::vector<Vec2> pts;
  if (sillY > cy) { // the sill cuts the arch above the wheel's centre
    // The angle at which the arch circle meets the sill: 0.15 above the centre of a 0.37 circle
    // gives asin(0.405), about 24 degrees. The clamp keeps a sill above the whole circle within
    // asin's range; the arch then shrinks to its top point.
    const float a = std::asin(math::clamp((sillY - cy) / r, -1.0f, 1.0f));
    arc(pts, axleZ, r, math::kPi - a, a);
    return pts;
  }
  pts.emplace_back(axleZ - r, sillY);
  arc(pts, axleZ, r, math::kPi, 0.0f);
  pts.emplace_back(axleZ + r, sillY);
  return pts;
}

// The points of `over` run from the front end over the top to the rear end, with one colour per
// edge between them. The rear arch and then the front one lead back along the underside, which
// makes the whole outline counter-clockwise.
void CarShape::lowerBody(const std::vector<Vec2>& over, float halfWidth, float sillY,
                         const std::vector<Color>& overColors) {
  if (over.size() < 2) return;
  const std::vector<Vec2> rear = arch(-design_.rearAxle, sillY);
  const std::vector<Vec2> front = arch(design_.frontAxle, sillY);
  std::vector<Vec2> outline = over;
  std::vector<Color> edges(over.size() - 1, palette_.paint);
  for (std::size_t i = 0; i < edges.size() && i < overColors.size(); ++i) edges[i] = overColors[i];
  for (const auto* wheel : {&rear, &front}) outline.insert(outline.end(), wheel->begin(), wheel->end());
  edges.resize(outline.size(), palette_.dark); // the underside and the arches
  // Has to be set before the widths, because rearTaper() reads it.
  rearEndZ_ = over.back().x;
  std::vector<float> widths;
  for (const Vec2& p : outline) widths.push_back(halfWidth - rearTaper(p.x));
  // The flanks only go into lowerCaps_ here; paintFlanks() colours them later, so the side colour
  // passed has no effect.
  extrude(outline, std::vector<float>(outline.size(), 0.0f), widths, true, palette_.paint, edges, &lowerCaps_);

  // Wheel wells: nothing shows through the arches but the wheels.
  const float tyre = design_.wheelDiameter * WheelStyle{}.halfWidth;
  // The well's wall stands 3 cm inside the tyre's inner face, and at least 2 cm in from halfWidth.
  const float well = std::min(halfWidth - 0.02f, design_.track() * 0.5f - tyre - 0.03f);
  for (const auto* wheel : {&rear, &front}) {
    face(toSide(*wheel, well), palette_.dark, Vec3(1, 0, 0));
    face(mirrored(toSide(*wheel, well)), palette_.dark, Vec3(-1, 0, 0));
  }

  // A grey valance between the rear tyres: from the chase camera the tyres stand out
  // against it instead of melting into the dark underside and its shadow. Part of
  // the silhouette, so the blanked look has it too.
  {
    // Leaves 1 cm to each tyre. With a sill at 0.20 the panel reaches from 0.13 to 0.24, its back
    // flush with the rear end. If the room between the tyres or under the sill is too small, there
    // is no panel.
    const float inner = design_.rearTrack * 0.5f - design_.wheelDiameter * WheelStyle{}.halfWidth - 0.01f;
    // Its foot stays clear of the ground as the body's does.
    const float foot = 0.13f, top = sillY + 0.04f;
    const float rearZ = over.back().x;
    if (inner > 0.1f && top - foot > 0.02f)
      mesh_.box({0.0f, (foot + top) * 0.5f, rearZ + 0.1f}, {inner * 2.0f, top - foot, 0.2f}, palette_.valance);
  }
}

// Only records the range, so it works before or after lowerBody(). An empty or upside-down range
// is dropped.
void CarShape::band(float y0, float y1, const Color& color) {
  if (details() && y1 > y0) bands_.push_back({y0, y1, color});
}

void CarShape::paintFlanks(LowPolyMesh& mesh) const {
  // Cut every flank triangle at the band edges; a later band paints over an earlier one.
  std::vector<float> cuts = {-1e3f, 1e3f};
  // Together with the far ends at -1000 and 1000, the band edges split the whole flank into
  // horizontal slabs, so the parts outside the bands get painted too.
  for (const Band& b : bands_) cuts.insert(cuts.end(), {b.y0, b.y1});
  std::sort(cuts.begin(), cuts.end());
  for (const Triangle& t : lowerCaps_)
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      // Bands that meet give the same cut twice: the ae86's 0.20 to 0.46 and 0.46 to 0.48 would
      // leave an empty slab at 0.46.
      if (cuts[k + 1] - cuts[k] < 1e-5f) continue;
      std::vector<Vec3> piece = clip(clip({t[0], t[1], t[2]}, 1, cuts[k], true), 1, cuts[k + 1], false);
      if (piece.size() < 3) continue;
      // No slab straddles a band edge, so its middle decides for all of it: with those bands, 0.33
      // takes the accent and 0.47 the trim.
      const float mid = (cuts[k] + cuts[k + 1]) * 0.5f;
      Color color = palette_.paint;
      for (const Band& b : bands_)
        if (mid > b.y0 && mid < b.y1) color = b.color;
      face(mesh, piece, color, Vec3(1, 0, 0));
      face(mesh, mirrored(piece), color, Vec3(-1, 0, 0));
    }
}

void CarShape::cabin(const Cabin& c) {
  if (c.outline.size() < 3) return;
  std::vector<Vec2> outline = c.outline;
  std::vector<Color> edges = c.edgeColors;
  float yMin = outline[0].y, yMax = outline[0].y;
  for (const Vec2& p : outline) {
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  const float height = std::max(yMax - yMin, 1e-3f);
  // The sides lean in evenly from beltHalfWidth at the lowest point to roofHalfWidth at the
  // highest. With 0.78 and 0.62 over heights 0.80 to 1.33, a point at 1.30 gets about 0.63.
  auto widthAt = [&](float y) { return c.beltHalfWidth + (c.roofHalfWidth - c.beltHalfWidth) * (y - yMin) / height; };
  std::vector<float> widths;
  for (const Vec2& p : outline) widths.push_back(widthAt(p.y) - rearTaper(p.x));
  extrude(outline, std::vector<float>(outline.size(), 0.0f), widths, true, palette_.paint, edges, nullptr);

  // Side glass, inside a frame, cut by the pillars.
  if (signedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  // The outline is turned first because inset() would grow a clockwise one instead of shrinking
  // it. The panes get their x only after cutting.
  std::vector<Vec3> glass;
  for (const Vec2& p : inset(outline, c.frame)) glass.emplace_back(0.0f, p.y, p.x);
  std::vector<float> cuts = c.pillars;
  std::sort(cuts.begin(), cuts.end());
  float from = c.windowFrom;
  for (std::size_t k = 0; k <= cuts.size(); ++k) {
    // A pillar takes half a frame width from the pane on either side. One pillar gives two panes,
    // the last ending at windowTo.
    const float to = k < cuts.size() ? cuts[k] - c.frame * 0.5f : c.windowTo;
    std::vector<Vec3> pane = clip(clip(glass, 2, from, true), 2, to, false);
    // Moves on before the size check, so a pane that vanishes does not leave the next one starting
    // at the old place.
    if (k < cuts.size()) from = cuts[k] + c.frame * 0.5f;
    if (pane.size() < 3) continue;
    // 4 mm beyond the leaning side, so that the glass does not share a plane with the paint.
    for (Vec3& v : pane) v.x = widthAt(v.y) + 0.004f;
    face(pane, palette_.glass, Vec3(1, 0, 0));
    face(mirrored(pane), palette_.glass, Vec3(-1, 0, 0));
  }
}

// Takes the widths as given: neither the rear taper nor the bands apply to it.
void CarShape::shell(const std::vector<Vec2>& outline, const std::vector<float>& halfWidths, const Color& side,
                     const std::vector<Color>& edgeColors) {
  extrude(outline, std::vector<float>(outline.size(), 0.0f), halfWidths, true, side, edgeColors, nullptr);
}

void CarShape::flanks(const std::vector<Vec2>& outline, float xInner, float xOuter, const Color& color) {
  extrude(outline, std::vector<float>(outline.size(), xInner), std::vector<float>(outline.size(), xOuter), false,
          color, {}, nullptr);
}

// The outline goes out along the larger arc and back along one with the arch's own radius. This
// horseshoe is concave and clockwise; extrude() copes with both.
void CarShape::flare(float axleZ, float width, float sillY, float xInner, float xOuter, const Color& color) {
  const float r = archRadius(), outer = r + width;
  std::vector<Vec2> outline = {{axleZ - outer, sillY}};
  arc(outline, axleZ, outer, math::kPi, 0.0f);
  outline.emplace_back(axleZ + outer, sillY);
  outline.emplace_back(axleZ + r, sillY);
  arc(outline, axleZ, r, 0.0f, math::kPi);
  outline.emplace_back(axleZ - r, sillY);
  flanks(outline, xInner, xOuter, color);
}

void CarShape::box(const Vec3& center, const Vec3& size, const Color& color) { mesh_.box(center, size, color); }

// Stays on the blanked silhouette, unlike detailPair(), and goes into the lit mesh whatever its
// colour.
void CarShape::boxPair(const Vec3& center, const Vec3& size, const Color& color) {
  mesh_.box(center, size, color);
  mesh_.box(Vec3(-center.x, center.y, center.z), size, color);
}

void CarShape::detail(const Vec3& center, const Vec3& size, const Color& color) {
  if (!details()) return;
  (isLamp(color) ? lights_ : mesh_).box(center, size, color);
}

void CarShape::detailPair(const Vec3& center, const Vec3& size, const Color& color) {
  if (!details()) return;
  LowPolyMesh& mesh = isLamp(color) ? lights_ : mesh_;
  mesh.box(center, size, color);
  mesh.box(Vec3(-center.x, center.y, center.z), size, color);
}

// A part is a lamp by its colour alone, on an exact match. The blanked palette has one grey for
// everything, so without the details() test every colour in it would count as a lamp.
bool CarShape::isLamp(const Color& color) const {
  return details() && (color == palette_.lamp || color == palette_.tail);
}

void CarShape::stripe(const Vec2& a, const Vec2& b, float x0, float x1, const Color& color) {
  if (!details()) return;
  const Vec2 e = b - a;
  Vec3 normal = math::normalize(Vec3(0.0f, -e.x, e.y));
  // Faces up whichever way a and b are ordered. On a vertical edge normal.y is 0 and the order
  // decides: from low to high faces the front.
  if (normal.y < 0.0f) normal = -normal;
  // Lifted 6 mm off the line from a to b, so the stripe does not flicker against a panel drawn
  // there.
  const Vec3 lift = normal * 0.006f;
  face({Vec3(x0, a.y, a.x) + lift, Vec3(x1, a.y, a.x) + lift, Vec3(x1, b.y, b.x) + lift, Vec3(x0, b.y, b.x) + lift},
       color, normal);
}

// The polygon has to be convex, because face() fans it from its first point. No lift is added, so
// x itself has to clear the panel beneath.
void CarShape::sidePanel(const std::vector<Vec2>& polygon, float x, const Color& color) {
  if (!details()) return;
  face(toSide(polygon, x), color, Vec3(1, 0, 0));
  face(mirrored(toSide(polygon, x)), color, Vec3(-1, 0, 0));
}

engine::MeshPtr CarShape::fitted(const LowPolyMesh& source, std::string name) const {
  engine::MeshPtr mesh = source.build(std::move(name));
  // Everything is drawn around the design's wheels and moves only here. The stretch changes slopes
  // and extents, so normals and bounds are worked out after it.
  for (Vec3& v : mesh->vertices) v = target_.fromDesign(design_, v);
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}

engine::MeshPtr CarShape::build(std::string name) const {
  // The painted flanks go into a copy, so a second build() does not add them twice.
  LowPolyMesh all = mesh_;
  paintFlanks(all);
  return fitted(all, std::move(name));
}

engine::MeshPtr CarShape::buildLights(std::string name) const {
  if (lights_.empty()) return nullptr;
  // The test below picks colours with more than twice as much red as green: 0.70, 0.07, 0.10
  // becomes 1.0, 0.152, 0.20, while a near-white headlamp stays as it is.
  engine::MeshPtr mesh = fitted(lights_, std::move(name));
  // Unlit, a lamp shows its own colour: lift the tail lamps' deep red to a glowing one.
  for (Color& c : mesh->colors)
    if (c.x > c.y * 2.0f) c = Color(1.0f, std::min(1.0f, c.y * 1.6f + 0.04f), std::min(1.0f, c.z * 1.6f + 0.04f), c.w);
  return mesh;
}

} // namespace content
