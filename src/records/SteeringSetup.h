#pragma once
// The settings that turn a finger into steering: the slider's layout, its
// sensitivity and whether it is inverted. A recorded run keeps the ones it was
// driven with, since the same finger steers otherwise under others.
#include <cstdint>

namespace velora {

struct SteeringSetup {
  /// CarInputMode: 0 the centred slider, anything else the dynamic one.
  std::int32_t inputMode = 0;
  /// The settings screen's 1 to 10; values beyond saturate.
  std::int32_t sensitivity = 5;
  bool inverted = false;
  bool operator==(const SteeringSetup&) const = default;
};

} // namespace velora
