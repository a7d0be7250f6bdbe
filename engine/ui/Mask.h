#pragma once
// Masks clip what lies below them. A RectMask cuts to its rectangle (a
// scissor: cheap, for scroll views); a Mask cuts to the shape of the graphic on
// its object through the stencil buffer (rounded or round shapes), and can hide
// that graphic itself. Pointers outside a mask do not reach what it clips.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;

struct MaskSettings {
  bool showMaskGraphic = true;
};

class Mask : public WithSettings<Component, MaskSettings> {
public:
  void awake() override;
  void onDestroy() override;

private:
  RectTransform* rect_ = nullptr;
};

class RectMask : public Component {
public:
  void awake() override;
  void onDestroy() override;

private:
  RectTransform* rect_ = nullptr;
};

} // namespace engine::ui
