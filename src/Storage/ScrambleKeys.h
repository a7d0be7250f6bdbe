#pragma once
// The two scrambling keys, kept in this one place. Data written under one pair of
// keys reads back as noise under another, so these defaults must never change.
//
// Both keys have their low 16 bits below 0x400: scrambling a text then flips only
// the low ten bits of each code unit, so no character outside the surrogate range
// turns into a surrogate half, and the halves of a pair stay a valid pair.
#include <cstdint>

namespace velora {

struct ScrambleKeys {
  /// Scrambles every value held in memory and every number and map key inside a
  /// stored record.
  static constexpr std::int32_t kDefaultKey = 0x5A3C02B7;
  /// Scrambles whole stored texts.
  static constexpr std::int32_t kStorageKey = 0x1E6D0159;

  std::int32_t valueKey = kDefaultKey;
  std::int32_t storageKey = kStorageKey;
};

static_assert(ScrambleKeys::kDefaultKey > 0 && ScrambleKeys::kStorageKey > 0, "keys have their top bit clear");
static_assert(ScrambleKeys::kDefaultKey != ScrambleKeys::kStorageKey, "the two keys differ");
static_assert((ScrambleKeys::kDefaultKey & 0xFFFF) < 0x400 && (ScrambleKeys::kStorageKey & 0xFFFF) < 0x400,
              "no printable character may scramble into a surrogate");

} // namespace velora
