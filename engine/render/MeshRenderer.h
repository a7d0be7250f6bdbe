#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials.
#include "engine/core/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class MeshRenderer : public Renderer {
public:
  /// The mesh drawn, or null.
  const MeshPtr* mesh() const;
  /// Box of the mesh's vertices in the mesh's own frame.
  Bounds localBounds() const;
  Bounds bounds() const override;

  void onEnable() override;
  void onDisable() override;

private:
  struct Cache {
    Handle<MeshFilter> filter;
    std::weak_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    Bounds local;
    bool registered = false;
  };
  mutable Cache cache_;
};

} // namespace engine
