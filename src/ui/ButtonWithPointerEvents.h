#pragma once
// A button that also tells of each press and release, with the pointer event,
// after its own press and release handling. The events are the button's
// pointerDown and pointerUp (C++ allows no member named like the handlers
// onPointerDown and onPointerUp that raise them).
#include "engine/ui/Button.h"

namespace velora {

class ButtonWithPointerEvents : public engine::ui::Button {};

} // namespace velora
