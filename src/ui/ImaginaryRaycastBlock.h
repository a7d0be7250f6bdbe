#pragma once
// Draws nothing but takes touches, so what lies behind it is not pressed.
#include "engine/ui/Graphic.h"

namespace velora {

class ImaginaryRaycastBlock : public engine::ui::Graphic {
protected:
  void populateMesh(engine::ui::UiMesh& mesh, const engine::ui::MeshContext&) override { mesh.clear(); }
};

} // namespace velora
