#include "ui/CutoutMaskUI.h"

#include <memory>

namespace velora {

void CutoutMaskUI::awake() {
  engine::ui::Image::awake();
  // A copy: the material may be shared with images that must keep the normal test.
  auto own = material() ? std::make_shared<engine::Material>(*material())
                        : engine::makeMaterial(engine::Shader::unlit);
  own->setInt("StencilComp", kStencilNotEqual);
  setMaterial(std::move(own));
}

} // namespace velora
