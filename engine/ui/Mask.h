#pragma once
// Masks clip what lies below them. A RectMask cuts to its rectangle (a
// scissor: cheap, for scroll views); a Mask cuts to the shape of the graphic on
// its object through the stencil buffer (rounded or round shapes), and can hide
// that graphic itself. Pointers outside a mask do not reach what it clips.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;

class Mask : public Component {
public:
  Mask() = default;
  Mask(const Mask& o) : Component(o), showMaskGraphic(o.showMaskGraphic) {}
  bool showMaskGraphic = true;
  void awake() override;
  void onDestroy() override;

private:
  Unshared<RectTransform*> rect_;
};

class RectMask : public Component {
public:
  RectMask() = default;
  RectMask(const RectMask& o) : Component(o) {}
  void awake() override;
  void onDestroy() override;

private:
  Unshared<RectTransform*> rect_;
};

} // namespace engine::ui
