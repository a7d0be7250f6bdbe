#pragma once
// Measures the menu's transition position from where the stage list's top has
// risen to, between the bottoms of the showroom's large and small extents, and
// hands it to every animated part of the menu each frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine::ui {
class RectTransform;
class ScrollRect;
} // namespace engine::ui

namespace velora::VeloraMenuUI {

class MenuUIComponent;

struct ViewSettings {
  engine::Handle<engine::ui::ScrollRect> stagesScrollRect;
  engine::Handle<engine::ui::RectTransform> stagesContent;
  engine::Handle<engine::ui::RectTransform> carViewMaxSize;
  engine::Handle<engine::ui::RectTransform> carViewMinSize;
  /// Its own when unset.
  engine::Handle<engine::ui::RectTransform> thisRectTransform;
  engine::Handle<engine::ui::RectTransform> stagesRectTransform;
};

class View : public engine::WithSettings<engine::Component, ViewSettings> {
public:
  /// [0, 1]: 0 the showroom at its large size, 1 at its small size.
  float transitionT = 0.0f;
  std::vector<engine::Handle<MenuUIComponent>> menuUIComponents;

  /// (s - rMax) / (rMin - rMax), held to [0, 1]; 0 when the two extents end at the same height.
  static float TransitionT(float rMax, float rMin, float s);

  void OnScroll();
  /// Computes transitionT from the rectangles as they are now.
  void Recalculate();
  /// Collects the driven parts again (after the menu's layout changed).
  void CollectComponents();

  void start() override;
  void update() override;
};

} // namespace velora::VeloraMenuUI
