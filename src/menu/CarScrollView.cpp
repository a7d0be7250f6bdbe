/*
 * Passes the begin-drag event of the ScrollRect on its own object on to onBeginDrag, without the
 * pointer data.
 */
#include "menu/CarScrollView.h"

#include "engine/ui/ScrollRect.h"

namespace velora::VeloraMenuUI {

void CarScrollView::awake() {
  if (auto* scroll = getComponent<engine::ui::ScrollRect>())
    scroll->onBeginDragEvent.subscribe(*this, [this](const engine::ui::PointerEventData&) { onBeginDrag.invoke(); });
}

} // namespace velora::VeloraMenuUI
