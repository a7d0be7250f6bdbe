#pragma once
#include <cstdint>

namespace velora {

/// How touches steer: a slider centred on the screen, or one centred where the touch began.
enum class CarInputMode : std::int32_t { CenteredSlider = 0, DynamicSlider = 1 };

} // namespace velora
