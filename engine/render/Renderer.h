#pragma once
// The base of everything that draws in the world: materials, shadow flags and
// a world-space box around what it draws.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {

class Rendering;

class Renderer : public Component {
public:
  /// Each material draws the whole mesh; a second one draws it again on top.
  std::vector<MaterialPtr> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  /// The first material, or null.
  const MaterialPtr& material() const;
  /// Replaces the first material (adds one when there is none).
  void setMaterial(MaterialPtr m);

  /// World-space box around what this renderer draws.
  virtual Bounds bounds() const = 0;

protected:
  Rendering& rendering() const;
};

} // namespace engine
