#pragma once
// Sets a graphic's alpha, keeping its colour.
namespace engine::ui {
class Graphic;
}

namespace velora::GraphicSetAlpha {

void SetAlpha(engine::ui::Graphic* graphic, float newAlpha);

} // namespace velora::GraphicSetAlpha
