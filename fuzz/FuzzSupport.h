#pragma once
// Shared by the fuzz targets: quiet logs, and fuzz bytes read as UTF-16 code units.
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void quiet() { engine::log::setEcho(false); }

/// Two bytes a code unit, little-endian; an odd last byte is dropped.
inline std::u16string units(const std::uint8_t* data, std::size_t size) {
  std::u16string out;
  out.reserve(size / 2);
  for (std::size_t i = 0; i + 1 < size; i += 2) out.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  return out;
}

/// A broken property: stop with a crash the fuzzer records.
inline void require(bool ok) {
  if (!ok) std::abort();
}

} // namespace fuzz
