/*
 * Builds the triangles for sprites and plain textures. Setters store a value and mark the mesh
 * dirty, and populateMesh later turns the stored state into geometry: nine quads for sliced
 * images, one quad for whole or straight fills, a fan for radial ones. Vertices are white, since
 * colour is applied at draw time.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Reports whether the value changed, so that setting a property to its current value every frame
// does not rebuild the mesh.
template <class T>
bool assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}
} // namespace

void Image::setSprite(SpritePtr s) {
  if (assign(sprite_, s)) setVerticesDirty();
}
void Image::setType(ImageType t) {
  if (assign(type_, t)) setVerticesDirty();
}
void Image::setFillMethod(FillMethod m) {
  if (assign(fillMethod_, m)) setVerticesDirty();
}
void Image::setFillAmount(float a) {
  // Clamped before the comparison, so going from 1.2 to 1.5 counts as no change.
  if (assign(fillAmount_, std::clamp(a, 0.0f, 1.0f))) setVerticesDirty();
}
void Image::setFillClockwise(bool c) {
  if (assign(fillClockwise_, c)) setVerticesDirty();
}
void Image::setFillOrigin(int o) {
  if (assign(fillOrigin_, o)) setVerticesDirty();
}
void Image::setPreserveAspect(bool p) {
  if (assign(preserveAspect_, p)) setVerticesDirty();
}
void Image::setPixelsPerUnitMultiplier(float m) {
  if (assign(ppuMultiplier_, std::max(0.01f, m))) setVerticesDirty();
}
void Image::setFillCenter(bool f) {
  if (assign(fillCenter_, f)) setVerticesDirty();
}

Vec2 Image::nativeSize() const {
  if (!sprite_) return Vec2(0.0f);
  return sprite_->size / std::max(1e-4f, sprite_->pixelsPerUnit);
}

void Image::populateMesh(UiMesh& mesh, const MeshContext& ctx) {
  const Rect& r = rectTransform().rect();
  TexturePtr tex = sprite_ && sprite_->texture ? sprite_->texture : ctx.whiteTexture;
  // Without a texture the uv rectangle has zero size, so every vertex samples the same white
  // texel.
  ScreenRect uv = sprite_ && sprite_->texture ? sprite_->uv : ScreenRect{ctx.whiteUv.x, ctx.whiteUv.y, 0, 0};
  const std::uint32_t white = 0xFFFFFFFFu;
  Vec2 lo = r.min(), hi = r.max();
  Vec2 uvLo(uv.x, uv.y), uvHi(uv.x + uv.width, uv.y + uv.height);

  if (preserveAspect_ && sprite_ && type_ != ImageType::sliced && sprite_->size.x > 0 && sprite_->size.y > 0) {
    float aspect = sprite_->size.x / sprite_->size.y;
    Vec2 size = r.size();
    // Shrinks the side that is too long: a square sprite in a 200 by 100 rectangle becomes 100 by
    // 100, centred.
    if (size.x / std::max(size.y, 1e-6f) > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    Vec2 c = r.center();
    lo = c - size * 0.5f;
    hi = c + size * 0.5f;
  }

  if (type_ == ImageType::sliced && sprite_) {
    // Border in canvas units, shrunk evenly where the rectangle is too small for it.
    float k = 1.0f / std::max(1e-4f, sprite_->pixelsPerUnit * ppuMultiplier_);
    Vec4 b = sprite_->border * k;
    Vec2 size = hi - lo;
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, so they meet instead
    // of overlapping. The test against 0 avoids dividing by an empty border.
    float sx = b.x + b.z > size.x && b.x + b.z > 0 ? size.x / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > size.y && b.y + b.w > 0 ? size.y / (b.y + b.w) : 1.0f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    // Texture coordinates use the unshrunk border, so a squeezed corner still shows its whole part
    // of the sprite.
    Vec4 ub = sprite_->border / Vec4(sprite_->size.x, sprite_->size.y, sprite_->size.x, sprite_->size.y);
    float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
    float ys[4] = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
    float us[4] = {uvLo.x, uvLo.x + ub.x * uv.width, uvHi.x - ub.z * uv.width, uvHi.x};
    float vs[4] = {uvLo.y, uvLo.y + ub.y * uv.height, uvHi.y - ub.w * uv.height, uvHi.y};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        if (x == 1 && y == 1 && !fillCenter_) continue;
        // Skips columns and rows with no area, such as those of a zero border or a middle squeezed
        // to nothing.
        if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
        mesh.quad(tex, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, white);
      }
    return;
  }

  // Sliced images without a sprite also end here, as one plain quad.
  if (type_ != ImageType::filled || fillAmount_ >= 1.0f) {
    mesh.quad(tex, lo, hi, uvLo, uvHi, white);
    return;
  }
  if (fillAmount_ <= 0.0f) return;

  if (fillMethod_ == FillMethod::horizontal || fillMethod_ == FillMethod::vertical) {
    int a = fillMethod_ == FillMethod::horizontal ? 0 : 1;
    Vec2 l = lo, h = hi, ul = uvLo, uh = uvHi;
    // Any origin other than 0 counts as the far side. Position and uv are cut by the same
    // fraction, so the sprite is cropped rather than squashed.
    if (fillOrigin_ == 0) {
      h[a] = lo[a] + (hi[a] - lo[a]) * fillAmount_;
      uh[a] = uvLo[a] + (uvHi[a] - uvLo[a]) * fillAmount_;
    } else {
      l[a] = hi[a] - (hi[a] - lo[a]) * fillAmount_;
      ul[a] = uvHi[a] - (uvHi[a] - uvLo[a]) * fillAmount_;
    }
    mesh.quad(tex, l, h, ul, uh, white);
    return;
  }

  // Radial: a fan from the centre to the rectangle's edge, with a vertex at every
  // corner it passes, so the straight edges stay exact.
  Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  // uvAt divides by the full size, so an empty rectangle must stop here.
  if (half.x <= 0 || half.y <= 0) return;
  auto uvAt = [&](Vec2 p) { return uvLo + (p - lo) / (hi - lo) * (uvHi - uvLo); };
  // Angles in turns, clockwise from the origin's direction seen on screen.
  static const float kStart[4] = {0.5f, 0.25f, 0.0f, 0.75f}; // bottom, right, top, left: turns from up, clockwise
  float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  float dir = fillClockwise_ ? 1.0f : -1.0f;
  auto pointAt = [&](float turns) {
    float a = turns * 2.0f * math::kPi;
    Vec2 d(std::sin(a), std::cos(a)); // up is 0, right is a quarter turn
    // The ray ends at whichever side it reaches first. A direction almost parallel to a side gets
    // a huge distance instead of a division by nearly zero.
    float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                       std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
    return c + d * t;
  };
  float cornerTurns[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 corner((i == 0 || i == 3) ? half.x : -half.x, (i < 2) ? half.y : -half.y);
    // Swapping the usual atan2 arguments measures from up, clockwise, to match pointAt. In a
    // square the corners fall at 0.125, 0.375, 0.625 and 0.875.
    float a = std::atan2(corner.x, corner.y) / (2.0f * math::kPi);
    cornerTurns[i] = a < 0 ? a + 1.0f : a;
  }
  float stops[8];
  int n = 0;
  stops[n++] = 0.0f;
  float sortedCorners[4];
  int m = 0;
  for (float ct : cornerTurns) {
    float rel = dir > 0 ? ct - start : start - ct;
    // Wraps the distance travelled from the start into 0 to 1. Clockwise from the bottom (0.5), a
    // square's corner at 0.125 gives -0.375, which becomes 0.625; a fill of 0.5 keeps only the
    // corners at 0.125 and 0.375.
    rel -= std::floor(rel);
    if (rel <= 0.0f || rel >= fillAmount_) continue;
    int j = m++;
    // Insertion sort: the fan needs its stops in sweep order, or its triangles would overlap.
    for (; j > 0 && sortedCorners[j - 1] > rel; --j) sortedCorners[j] = sortedCorners[j - 1];
    sortedCorners[j] = rel;
  }
  for (int i = 0; i < m; ++i) stops[n++] = sortedCorners[i];
  stops[n++] = fillAmount_;
  std::uint32_t centre = mesh.begin(tex);
  mesh.vertices.push_back({c, uvAt(c), white});
  for (int i = 0; i < n; ++i) {
    Vec2 p = pointAt(start + dir * stops[i]);
    mesh.vertices.push_back({p, uvAt(p), white});
    if (i > 0) {
      auto k = static_cast<std::uint32_t>(mesh.vertices.size());
      // Joins the centre to the last two edge points; the first stop has no predecessor, so it
      // adds no triangle.
      mesh.triangle(centre, k - 2, k - 1);
    }
  }
}

void RawImage::setTexture(TexturePtr t) {
  if (t == texture_) return;
  texture_ = std::move(t);
  setVerticesDirty();
}

void RawImage::setUvRect(const ScreenRect& r) {
  // Not compared with the old value, so each call causes a rebuild.
  uvRect_ = r;
  setVerticesDirty();
}

void RawImage::populateMesh(UiMesh& mesh, const MeshContext& ctx) {
  const Rect& r = rectTransform().rect();
  if (!texture_) {
    mesh.quad(ctx.whiteTexture, r.min(), r.max(), ctx.whiteUv, ctx.whiteUv, 0xFFFFFFFFu);
    return;
  }
  mesh.quad(texture_, r.min(), r.max(), {uvRect_.x, uvRect_.y}, {uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height},
            0xFFFFFFFFu);
}

} // namespace engine::ui
