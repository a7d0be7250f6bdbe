#pragma once
// Keeps a screen canvas readable in both orientations: its scaler matches the
// width in portrait and the height in landscape, so a layout made for a
// 540 x 960 phone keeps its proportions on a 1280 x 720 screen.
#include "engine/core/Component.h"

namespace engine::ui {

class OrientationScaler : public Component {
public:
  void awake() override { apply(); }
  void update() override { apply(); }

private:
  void apply();
  int landscape_ = -1;
};

} // namespace engine::ui
