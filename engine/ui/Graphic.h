#pragma once
// Something an interface element draws: images, raw images, text, particles.
// A graphic caches its triangles and rebuilds them only when its shape changes
// (its rectangle, sprite, text...); colour, tint and group alpha apply as it is
// drawn, so fading costs nothing. Its material's named properties reach the
// back end: an integer "Radius" above 0 shows the picture behind the graphic
// blurred by that many canvas units (a backdrop), and "StencilComp" replaces
// the stencil comparison inside a mask (6: not equal, so the graphic shows
// only outside the mask it sits in).
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Interface;
class RectTransform;
class Canvas;

/// What building a mesh needs to know.
struct MeshContext {
  Interface* ui = nullptr;
  /// Pixels per canvas unit where the graphic is drawn (text rasterises at this size).
  float pixelScale = 1.0f;
  /// A white texel of the interface atlas, for untextured shapes that batch with the rest.
  TexturePtr whiteTexture;
  Vec2 whiteUv{0.0f};
};

class GraphicSettings {
public:
  /// Whether pointers can hit it (a touch target).
  bool raycastTarget = true;

private:
  friend class Graphic;
  friend class Interface;
  Color color_ = color::white;
  Color tint_ = color::white;
  MaterialPtr material_;
};

class Graphic : public WithSettings<Component, GraphicSettings> {
public:
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  /// Keeps the colour, replaces its alpha.
  void setAlpha(float a) { color_.w = a; }
  /// A second colour the widgets (buttons' state colours) multiply in.
  const Color& tint() const { return tint_; }
  void setTint(const Color& c) { tint_ = c; }

  const MaterialPtr& material() const { return material_; }
  void setMaterial(MaterialPtr m) { material_ = std::move(m); }

  RectTransform& rectTransform() const { return *rect_; }
  /// The canvas it draws on (nested canvases: the root one), as of the last frame.
  Canvas* canvas() const;
  /// Rebuild the triangles before the next draw.
  void setVerticesDirty() { meshDirty_ = true; }
  const UiMesh& mesh() const { return mesh_; }

  /// Whether a point in local canvas units should hit (after the rectangle test).
  virtual bool hitTest(Vec2 /*local*/) const { return true; }
  /// Whether text-like graphics snap to whole pixels on screen.
  virtual bool snapsToPixels() const { return false; }
  /// Whether the triangles just built show cached atlas pictures (glyphs), which
  /// the atlas may clear: then the two below are asked as the graphic draws.
  virtual bool usesCachedPictures() const { return false; }
  /// Whether the cached triangles show atlas pictures that have been cleared since.
  virtual bool meshOutdated() const { return false; }
  /// The cached triangles were drawn this frame: keep the atlas pictures they show.
  virtual void meshDrawn() {}

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

protected:
  /// Fills the mesh in local canvas units; the rectangle is current.
  virtual void populateMesh(UiMesh& mesh, const MeshContext& context) = 0;
  Interface* ui() const { return ui_; }

private:
  friend class Interface;
  UiMesh mesh_;
  bool meshDirty_ = true;
  bool showsCachedPictures_ = false;
  float builtPixelScale_ = 0.0f;
  RectTransform* rect_ = nullptr;
  Interface* ui_ = nullptr;
};

} // namespace engine::ui
