#pragma once
// Sounds made once and kept between runs: a folder of entries, one file per sound,
// named after it and a hash of its recipe (whatever it was made from, in words),
// so a new recipe makes a new entry. Each entry holds a header (magic, format
// version, recipe hash, rate, channels, frames, loop start, checksum) and the
// 16-bit samples; an entry counts only when all of it matches.
//
// An entry of another format version is refused and made again over it (a new
// version of the game replaces its old entries); a damaged one is moved aside
// with one warning and made again. A copy of the game that does
// not own the data folder reads entries but never writes or moves any. Safe to use
// from several threads and processes at once: writes go through the atomic writer.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundCache {
public:
  static constexpr std::uint32_t kFormatVersion = 1;
  static constexpr std::size_t kHeaderBytes = 64;

  /// Entries in `folder` (made when first written); an empty folder keeps nothing.
  SoundCache(std::filesystem::path folder, bool writable);

  const std::filesystem::path& folder() const { return folder_; }
  bool writable() const { return writable_ && !folder_.empty(); }

  /// The samples kept for a recipe, when its entry is there, whole and of the
  /// format asked for.
  std::optional<std::vector<std::int16_t>> load(std::string_view name, std::string_view recipe,
                                                const AudioClip::Format& format) const;
  /// Keeps the samples; false (with an "Audio:" error logged) when they cannot be written.
  bool store(std::string_view name, std::string_view recipe, const AudioClip::Format& format,
             std::span<const std::int16_t> samples) const;
  /// The kept samples, or those `make` gives, which are then kept.
  std::vector<std::int16_t> fetch(std::string_view name, std::string_view recipe, const AudioClip::Format& format,
                                  const AudioClip::Maker& make) const;

  /// Where a sound's entry lives.
  std::filesystem::path entryPath(std::string_view name, std::string_view recipe) const;
  /// 64-bit hash of a recipe.
  static std::uint64_t recipeHash(std::string_view recipe);
  /// An entry's bytes (what store writes); `formatVersion` only differs in tests.
  static std::string encode(std::string_view recipe, const AudioClip::Format& format,
                            std::span<const std::int16_t> samples, std::uint32_t formatVersion = kFormatVersion);

private:
  std::filesystem::path folder_;
  bool writable_;
};

} // namespace engine
