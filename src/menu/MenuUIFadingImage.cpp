/*
 * Sets a graphic's alpha to one minus the clamped curve reading, so a reading of 0.25 gives 0.75.
 */
#include "menu/MenuUIFadingImage.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace velora::VeloraMenuUI {

void MenuUIFadingImage::awake() { image = getComponent<engine::ui::Graphic>(); }

void MenuUIFadingImage::SetAlpha(float a) {
  if (engine::ui::Graphic* g = image.get()) g->setAlpha(a);
}

void MenuUIFadingImage::UpdateComponent(float t) { SetAlpha(1.0f - std::clamp(curve.evaluate(t), 0.0f, 1.0f)); }

} // namespace velora::VeloraMenuUI
