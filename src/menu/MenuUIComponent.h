#pragma once
// A part of the menu that follows the menu's transition position (0: the showroom
// at its large size, 1: at its small size), read through its curve.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace velora::VeloraMenuUI {

struct MenuUIComponentSettings {
  /// Left out when the menu collects the parts it drives.
  bool ignoreInSearch = false;
  engine::Curve curve = engine::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
};

class MenuUIComponent : public engine::WithSettings<engine::Component, MenuUIComponentSettings> {
public:
  /// t: the transition position, [0, 1].
  virtual void UpdateComponent(float t) = 0;
};

/// A part whose alpha can be set.
class MenuUIFadable {
public:
  virtual ~MenuUIFadable() = default;
  virtual void SetAlpha(float a) = 0;
};

} // namespace velora::VeloraMenuUI
