#include "ui/GraphicSetAlpha.h"

#include "engine/ui/Graphic.h"

namespace velora::GraphicSetAlpha {

// Passes newAlpha to the graphic's own setAlpha; a null graphic is ignored.
void SetAlpha(engine::ui::Graphic* graphic, float newAlpha) {
  if (graphic) graphic->setAlpha(newAlpha);
}

} // namespace velora::GraphicSetAlpha
