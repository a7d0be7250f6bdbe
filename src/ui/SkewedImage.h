#pragma once
// An image drawn as a parallelogram: the top edge moves right by skewX and the
// right edge up by skewY (canvas units), the opposite edges the other way.
#include "engine/ui/Image.h"

namespace velora {

struct SkewedImageSettings {
  float skewX = 0.0f;
  float skewY = 0.0f;
};

class SkewedImage : public engine::WithSettings<engine::ui::Image, SkewedImageSettings> {
public:

protected:
  void populateMesh(engine::ui::UiMesh& mesh, const engine::ui::MeshContext& context) override;
};

} // namespace velora
