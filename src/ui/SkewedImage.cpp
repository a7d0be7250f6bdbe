#include "ui/SkewedImage.h"

#include "engine/ui/RectTransform.h"

namespace velora {

void SkewedImage::populateMesh(engine::ui::UiMesh& mesh, const engine::ui::MeshContext& context) {
  engine::ui::Image::populateMesh(mesh, context);
  const engine::ui::Rect& r = rectTransform().rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  // Each vertex moves by its place across the rectangle, so every part of a sliced
  // or filled image follows the same parallelogram.
  for (engine::ui::UiVertex& v : mesh.vertices) {
    const float u = (v.position.x - r.x) / r.width - 0.5f;
    const float w = (v.position.y - r.y) / r.height - 0.5f;
    v.position.x += skewX * w;
    v.position.y += skewY * u;
  }
}

} // namespace velora
