#pragma once
// Numbers as text in the invariant form, whatever the locale: a point as the
// decimal separator and the shortest text that reads back as the same value
// (0.5 -> "0.5", 1 -> "1", 0.1 -> "0.1"). Stored settings use it; only display
// follows the player's locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velora {

std::string FormatInvariant(float value);
std::string FormatInvariant(std::int32_t value);

/// Surrounding white space and a leading '+' are allowed. Nothing else may follow
/// the number; NaN and infinities are refused. A lone ',' stands for the point, so
/// a value once written under a comma locale still reads.
std::optional<float> ParseInvariantFloat(std::string_view text);
/// The whole text must be a decimal integer in the 32-bit range.
std::optional<std::int32_t> ParseInvariantInt(std::string_view text);

} // namespace velora
