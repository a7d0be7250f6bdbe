#pragma once
// Images: a colour over the element's rectangle, optionally a sprite drawn
// whole, nine-sliced (rounded panels) or filled (horizontal, vertical or
// radial amounts, for bars and progress circles).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { simple, sliced, filled };
enum class FillMethod { horizontal, vertical, radial360 };
/// Where a fill starts. Horizontal: left or right; vertical: bottom or top;
/// radial: bottom, right, top or left (the first four values in turn).
enum class FillOrigin { left = 0, right = 1, bottom = 0, top = 1 };

class ImageSettings {
  friend class Image;
  SpritePtr sprite_;
  ImageType type_ = ImageType::simple;
  FillMethod fillMethod_ = FillMethod::radial360;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  bool preserveAspect_ = false;
  float ppuMultiplier_ = 1.0f;
  bool fillCenter_ = true;
};

class Image : public WithSettings<Graphic, ImageSettings> {
public:
  const SpritePtr& sprite() const { return sprite_; }
  void setSprite(SpritePtr s);
  ImageType type() const { return type_; }
  void setType(ImageType t);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m);
  /// [0, 1].
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float a);
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool c);
  /// Horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin);
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool p);
  /// Sliced images: larger values draw the border smaller.
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void setPixelsPerUnitMultiplier(float m);
  bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool f);

  /// The sprite's size in canvas units (0 without one).
  Vec2 nativeSize() const;

protected:
  void populateMesh(UiMesh& mesh, const MeshContext& context) override;
};

class RawImageSettings {
  friend class RawImage;
  TexturePtr texture_;
  ScreenRect uvRect_{0, 0, 1, 1};
};

/// Any texture over the element's rectangle: render textures (car thumbnails) included.
class RawImage : public WithSettings<Graphic, RawImageSettings> {
public:
  const TexturePtr& texture() const { return texture_; }
  void setTexture(TexturePtr t);
  /// The part of the texture shown, 0..1 with the origin bottom-left.
  const ScreenRect& uvRect() const { return uvRect_; }
  void setUvRect(const ScreenRect& r);

protected:
  void populateMesh(UiMesh& mesh, const MeshContext& context) override;
};

} // namespace engine::ui
