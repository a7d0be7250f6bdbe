#pragma once
// The base of everything that draws in the world: materials, shadow flags and
// a world-space box around what it draws. The front end tells the components on
// its object when it comes into some camera's view and when it leaves the last
// one (Component::onBecameVisible / onBecameInvisible).
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {

class Rendering;

struct RendererSettings {
  /// Each material draws the whole mesh; a second one draws it again on top.
  std::vector<MaterialPtr> materials;
  bool castShadows = true;
  bool receiveShadows = true;
  /// Lies behind everything else (a ground field under the world): drawn after the
  /// other opaque draws, so that the depth test spares the pixels they cover.
  bool background = false;
};

class Renderer : public WithSettings<Component, RendererSettings> {
public:
  /// The first material, or null.
  const MaterialPtr& material() const;
  /// Replaces the first material (adds one when there is none).
  void setMaterial(MaterialPtr m);

  /// World-space box around what this renderer draws.
  virtual Bounds bounds() const = 0;

  /// Some camera drew it in the last frame rendered (its box in the view, its
  /// layer in the camera's mask); false while disabled. Kept up while the views
  /// are built: by a back end that takes them, or for a visibility listener.
  bool isVisible() const { return visibility_.visible; }

protected:
  Rendering& rendering() const;

private:
  friend class Rendering;
  struct Visibility {
    long seenInFrame = -1; // the front end's frame count when a view last took it
    bool visible = false;
  };
  Visibility visibility_;
};

} // namespace engine
