#pragma once
// An image that shows only outside the mask it sits in: its own copy of its
// material with the stencil comparison "not equal" (StencilComp 6).
#include "engine/ui/Image.h"

namespace velora {

class CutoutMaskUI : public engine::ui::Image {
public:
  static constexpr int kStencilNotEqual = 6;
  void awake() override;
};

} // namespace velora
