#pragma once
#include <cstdint>

namespace velora {

/// What lies under a wheel. `none`: no ground; `unspecified`: ground without RoadProperties.
enum class SurfaceType : std::int32_t { tarmac = 0, dirt = 1, unspecified = 2, none = 3 };

const char* ToString(SurfaceType type);

} // namespace velora
