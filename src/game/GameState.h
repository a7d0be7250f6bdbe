#pragma once
// Whether the player is driving or has crashed.
#include <cstdint>

namespace velora {

enum class GameState : std::int32_t { inGame = 0, postGame = 1 };

} // namespace velora
