/*
 * Keeps made sounds as files whose names join a readable stem to a hash of the recipe. A fetch
 * first tries to load: the file is read whole, checked field by field against the recipe and
 * format asked for, and turned back into samples. Whatever goes wrong there ends as a plain miss,
 * so the caller makes the sound and stores it. The byte layout is written in encode and read in
 * decode by fixed offsets, so the two must change together, along with the format version.
 */
#include "engine/audio/SoundCache.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

constexpr char kMagic[8] = {'V', 'E', 'L', 'S', 'O', 'U', 'N', 'D'};
/// Far beyond any sound the game keeps (a minute of stereo is 10 MB).
constexpr std::size_t kMaxEntryBytes = std::size_t(64) << 20;

// FNV-1a, 64 bits. It gives both the recipe hash in file names and headers and the checksum of the
// samples, so a change here makes the entries already on disk unreachable.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h = 14695981039346656037ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// Least significant byte first whatever the machine: put(out, 0x0102, 2) appends 02, then 01.
void put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The caller must have checked that at + bytes lies within the input. The cast to unsigned char
// keeps bytes from 0x80 up from spreading their sign over the higher bits.
std::uint64_t get(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
  return v;
}

/// A file name made of the sound's name: lower-case letters, digits and dashes.
std::string fileStem(std::string_view name) {
  // "Door Creak #2" becomes "door-creak-2": a run of other characters gives one dash, and none at
  // the start. Names that end up with the same stem are still told apart by the recipe hash.
  std::string out;
  for (char ch : name) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (keep) out.push_back(ch);
    else if (!out.empty() && out.back() != '-') out.push_back('-');
    if (out.size() >= 40) break;
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out.empty() ? "sound" : out;
}

enum class Verdict { ok, otherVersion, damaged };

/// Checks an entry against what is asked for; on success the samples are in `samples`.
Verdict decode(std::string_view bytes, std::uint64_t recipe, const AudioClip::Format& f,
               std::vector<std::int16_t>& samples, std::string& why) {
  // The size comes first, since the fixed offsets read below are only in range once a whole header
  // is there.
  if (bytes.size() < SoundCache::kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a sound entry";
    return Verdict::damaged;
  }
  // Checked before the other fields, because another version may lay them out differently.
  if (get(bytes, 8, 4) != SoundCache::kFormatVersion) {
    why = "format version " + std::to_string(get(bytes, 8, 4));
    return Verdict::otherVersion;
  }
  if (get(bytes, 24, 8) != recipe) {
    why = "made from another recipe";
    return Verdict::damaged;
  }
  if (get(bytes, 12, 4) != static_cast<std::uint64_t>(f.sampleRate) ||
      get(bytes, 16, 2) != static_cast<std::uint64_t>(f.channels) || get(bytes, 32, 8) != f.frames ||
      get(bytes, 40, 8) != f.loopStart) {
    why = "not the format of its recipe";
    return Verdict::damaged;
  }
  // The header has just been found equal to the format, so the caller's numbers give the exact
  // size: 1000 stereo frames need 64 + 2 * 2000 = 4064 bytes.
  const std::size_t count = f.frames * static_cast<std::size_t>(f.channels);
  if (bytes.size() != SoundCache::kHeaderBytes + 2 * count) {
    why = "cut short or overlong";
    return Verdict::damaged;
  }
  const std::string_view body = bytes.substr(SoundCache::kHeaderBytes);
  // The checksum covers the samples alone; the header fields were compared one by one above.
  if (fnv1a(body.data(), body.size()) != get(bytes, 48, 8)) {
    why = "its samples do not match their checksum";
    return Verdict::damaged;
  }
  samples.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(get(body, 2 * i, 2)));
  return Verdict::ok;
}

} // namespace

SoundCache::SoundCache(std::filesystem::path folder, bool writable) : folder_(std::move(folder)), writable_(writable) {}

std::uint64_t SoundCache::recipeHash(std::string_view recipe) { return fnv1a(recipe.data(), recipe.size()); }

std::filesystem::path SoundCache::entryPath(std::string_view name, std::string_view recipe) const {
  // Sixteen hex digits, zero-padded, and the terminating null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(recipeHash(recipe)));
  return folder_ / (fileStem(name) + "-" + hex + ".sound");
}

std::string SoundCache::encode(std::string_view recipe, const AudioClip::Format& f, std::span<const std::int16_t> samples,
                               std::uint32_t formatVersion) {
  // The body is built first because its checksum goes into the header before it.
  std::string body;
  body.reserve(2 * samples.size());
  for (std::int16_t s : samples) put(body, static_cast<std::uint16_t>(s), 2);
  std::string out(kMagic, sizeof kMagic);
  out.reserve(kHeaderBytes + body.size());
  put(out, formatVersion, 4);
  put(out, static_cast<std::uint64_t>(f.sampleRate), 4);
  put(out, static_cast<std::uint64_t>(f.channels), 2);
  // These six zero bytes fill offsets 18 to 23, so the recipe hash starts at 24, where decode
  // looks for it.
  put(out, 0, 2);
  put(out, 0, 4);
  put(out, recipeHash(recipe), 8);
  put(out, f.frames, 8);
  put(out, f.loopStart, 8);
  put(out, fnv1a(body.data(), body.size()), 8);
  put(out, 0, 8);
  return out + body;
}

std::optional<std::vector<std::int16_t>> SoundCache::load(std::string_view name, std::string_view recipe,
                                                          const AudioClip::Format& format) const {
  if (folder_.empty()) return std::nullopt;
  const std::filesystem::path path = entryPath(name, recipe);
  std::string bytes, error;
  FileIdentity identity;
  const FileReadResult read = readWholeFile(path, bytes, error, kMaxEntryBytes, &identity);
  // An entry that is absent or cannot be read is a miss, not damage: nothing is logged or moved
  // here.
  if (read == FileReadResult::missing || read == FileReadResult::failed) return std::nullopt;
  std::vector<std::int16_t> samples;
  std::string why = error;
  // Any other result short of ok counts as damage, with the reader's own message as the reason.
  const Verdict verdict =
      read == FileReadResult::ok ? decode(bytes, recipeHash(recipe), format, samples, why) : Verdict::damaged;
  if (verdict == Verdict::ok) return samples;
  if (verdict == Verdict::otherVersion) return std::nullopt; // made again over it
  const std::string entry = path.filename().string();
  if (!writable()) {
    log::warning("Audio: the sound cache's " + entry + " is damaged (" + why + "); made the sound again");
    return std::nullopt;
  }
  std::filesystem::path aside;
  std::string moveError;
  // The identity taken while reading ties the move to the file that was judged, not to one put
  // under the same name since.
  switch (moveFileAside(path, identity, aside, moveError)) {
    case MoveAsideResult::moved:
      log::warning("Audio: the sound cache's " + entry + " is damaged (" + why + "); kept it as " +
                   aside.filename().string() + " and made the sound again");
      break;
    case MoveAsideResult::changed: break; // another copy of the game has just replaced it
    case MoveAsideResult::failed:
      log::warning("Audio: the sound cache's " + entry + " is damaged (" + why + ") and could not be moved aside (" +
                   moveError + "); made the sound again");
      break;
  }
  return std::nullopt;
}

bool SoundCache::store(std::string_view name, std::string_view recipe, const AudioClip::Format& format,
                       std::span<const std::int16_t> samples) const {
  if (!writable()) return false;
  std::error_code ec;
  // The error code is not looked at: without the folder the write below fails, and that is what
  // gets logged.
  std::filesystem::create_directories(folder_, ec);
  std::string error;
  if (!writeFileAtomically(entryPath(name, recipe), encode(recipe, format, samples), error)) {
    log::error("Audio: could not keep " + std::string(name) + " in the sound cache: " + error);
    return false;
  }
  return true;
}

std::vector<std::int16_t> SoundCache::fetch(std::string_view name, std::string_view recipe,
                                            const AudioClip::Format& format, const AudioClip::Maker& make) const {
  if (auto kept = load(name, recipe, format)) return std::move(*kept);
  std::vector<std::int16_t> made = make();
  // Samples of the wrong length are still returned but not kept, since decode would reject their
  // size at the next load. The result of store is ignored because a failed write costs only a
  // later remake.
  if (made.size() == format.frames * static_cast<std::size_t>(format.channels)) store(name, recipe, format, made);
  return made;
}

} // namespace engine
