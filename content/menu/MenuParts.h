#pragma once
// What the menu scene's builders hand one another: the menu's root and the
// components the showroom and the stage list are wired to.
#include "engine/ui/Build.h"

namespace velora {
class TextNumberLerp;
}
namespace velora::VeloraMenuUI {
class Controller;
class StagesView;
class View;
} // namespace velora::VeloraMenuUI

namespace content {

class MenuLayout;
struct MenuStudio;

struct MenuParts {
  engine::ui::Build root;
  velora::VeloraMenuUI::Controller& controller;
  velora::VeloraMenuUI::View& view;
  MenuLayout& layout;
};

/// Sets an element's anchors and corner offsets (canvas units).
void placeRect(engine::GameObject& element, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin,
               engine::Vec2 offsetMax);

/// The showroom between the two extents: the car's picture, the thumbnail strip,
/// the colours, the buy button and the stats panel.
void buildShowroom(MenuParts& menu, const MenuStudio& studio, velora::TextNumberLerp& coins);
/// The stage list under (or beside) the showroom.
velora::VeloraMenuUI::StagesView& buildStageList(MenuParts& menu, velora::TextNumberLerp& coins);

} // namespace content
