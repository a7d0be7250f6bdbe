/*
 * Keeps typed key/value settings in memory and stores them as one checksummed binary file, with
 * the save before it kept as a second file. The constructor loads the newest file and falls back
 * to the previous one; setters and deletions change only the map and mark it dirty, and save()
 * encodes the map and writes it. lastGood_ holds the bytes of the last file loaded or saved, and
 * previousWritten_ tells whether the previous file already has them; together they decide what
 * save() must copy aside before it replaces the newest file.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/TextEncoding.h"

#include <array>

namespace engine {
namespace {

// File layout, all numbers little-endian:
//   "VLPREFS\n"  magic
//   u32          format version (1)
//   u32          entry count
//   entries      u8 kind (1 integer, 2 text), u32 key length, key bytes, then
//                an i32 for an integer, or u32 unit count and UTF-16 units for a text
//   u32          CRC-32 of every byte before it (catches truncation and damage)
constexpr std::string_view kMagic = "VLPREFS\n";
constexpr std::uint32_t kVersion = 1;
constexpr std::uint8_t kKindInt = 1;
constexpr std::uint8_t kKindText = 2;
// Magic, version and count make 16 bytes; with the trailer, a file without entries is 20 bytes,
// the shortest that decode() takes.
constexpr std::size_t kHeaderSize = 8 + 4 + 4;
constexpr std::size_t kTrailerSize = 4;

// Standard reflected CRC-32. The table, built on the first call, holds the result of eight shift
// steps for each byte value, so the loop below needs one lookup per byte. "123456789" gives
// 0xCBF43926.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Lowest byte first whatever the machine's own order: 258 (0x102) is written as 02 01 00 00.
void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

/// Reads from a byte range, failing (not throwing) on a short read.
struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
  bool ok = true;

  // A failure sticks: after one short read the later ones fail too, so callers may read several
  // fields and test `ok` once. `at` moves only after a successful check and so stays within the
  // range, which keeps the subtraction from wrapping.
  bool has(std::size_t n) {
    if (!ok || bytes.size() - at < n) ok = false;
    return ok;
  }
  // Zero may be a real value or a short read; only `ok` tells them apart.
  std::uint8_t u8() {
    if (!has(1)) return 0;
    return static_cast<std::uint8_t>(bytes[at++]);
  }
  std::uint32_t u32() {
    if (!has(4)) return 0;
    std::uint32_t v = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set the
    // higher bits as well.
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    at += 4;
    return v;
  }
  std::string_view take(std::size_t n) {
    if (!has(n)) return {};
    std::string_view s = bytes.substr(at, n);
    at += n;
    return s;
  }
};

} // namespace

// Must stay in step with decode(): a change of layout here needs the same change there and a new
// kVersion, or older files would be misread.
std::string Preferences::encode(const Entries& entries) {
  std::string out;
  out.append(kMagic);
  putU32(out, kVersion);
  putU32(out, static_cast<std::uint32_t>(entries.size()));
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out.push_back(static_cast<char>(kKindInt));
      putU32(out, static_cast<std::uint32_t>(key.size()));
      out.append(key);
      // Negative numbers go out as two's complement, -1 as FF FF FF FF, and decode() casts them
      // back.
      putU32(out, static_cast<std::uint32_t>(*i));
    } else {
      const auto& text = std::get<std::u16string>(value);
      out.push_back(static_cast<char>(kKindText));
      putU32(out, static_cast<std::uint32_t>(key.size()));
      out.append(key);
      // The count is in UTF-16 units, not bytes or characters: a character outside the basic plane
      // counts as two, and the bytes that follow are twice the count.
      putU32(out, static_cast<std::uint32_t>(text.size()));
      for (char16_t u : text) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
      }
    }
  }
  // The checksum is worked out before putU32 appends, so it covers everything but itself.
  putU32(out, crc32(out));
  return out;
}

// On false `entries` is empty and `reason` says why. Clearing first also matters because one load
// may call this twice on the same map, when a damaged file is moved aside and the path is read
// again.
bool Preferences::decode(std::string_view bytes, Entries& entries, std::string& reason) {
  entries.clear();
  if (bytes.empty()) {
    reason = "empty";
    return false;
  }
  // Only as much of the magic as the file has is compared, so a file cut to "VLP" is reported as
  // truncated and not as a foreign file.
  const std::size_t prefix = std::min(bytes.size(), kMagic.size());
  if (bytes.substr(0, prefix) != kMagic.substr(0, prefix)) {
    reason = "not a preferences file";
    return false;
  }
  if (bytes.size() < kHeaderSize + kTrailerSize) {
    reason = "truncated";
    return false;
  }
  // The version is checked before the checksum, so a file of another format is reported by its
  // version even if its trailer differs.
  Reader header{bytes.substr(kMagic.size())};
  const std::uint32_t version = header.u32();
  if (version != kVersion) {
    reason = "unsupported format version " + std::to_string(version);
    return false;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - kTrailerSize);
  Reader trailer{bytes.substr(body.size())};
  if (trailer.u32() != crc32(body)) {
    reason = "truncated or damaged (checksum mismatch)";
    return false;
  }
  // Starts at byte 12, past the magic and the version, where the entry count lies.
  Reader r{body, kMagic.size() + 4};
  const std::uint32_t count = r.u32();
  // A count larger than the data holds ends at the first short read and does not run on.
  for (std::uint32_t n = 0; n < count && r.ok; ++n) {
    const std::uint8_t kind = r.u8();
    std::string key(r.take(r.u32()));
    if (kind == kKindInt) {
      const auto v = static_cast<std::int32_t>(r.u32());
      // Stored only after a complete read. If a key occurs twice, the later entry wins.
      if (r.ok) entries[std::move(key)] = v;
    } else if (kind == kKindText) {
      const std::uint32_t units = r.u32();
      // Widened before doubling, since 0x80000001 units would wrap to 2 bytes in 32 bits. The
      // range is checked before the string is allocated, so a wild count cannot ask for huge
      // memory.
      std::string_view raw = r.take(std::size_t(units) * 2);
      if (!r.ok) break;
      std::u16string text(units, u'\0');
      for (std::uint32_t i = 0; i < units; ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                        (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
      entries[std::move(key)] = std::move(text);
    } else {
      // The length of an unknown kind's value is not known, so nothing after it can be found
      // either.
      r.ok = false;
    }
  }
  // Bytes left over after the last entry are refused as well: the count and the data must agree
  // exactly.
  if (!r.ok || r.at != body.size()) {
    entries.clear();
    reason = "malformed entries";
    return false;
  }
  return true;
}

Preferences::Preferences(const std::filesystem::path& folder, Access access) {
  if (folder.empty()) return; // no data folder: memory only
  path_ = folder / kFileName;
  previousPath_ = folder / kPreviousFileName;
  if (access == Access::readOnly) blockedReason_ = "another copy of the game owns the data folder";
  load(access == Access::readWrite);
}

Preferences::~Preferences() {
  if (dirty_) save(); // the game writes on quit; a failure is logged there
}

// Tries the newest file, then the previous one, and otherwise leaves the store empty. `problem`
// gathers what went wrong with the newest file, so that one log line can tell both the damage and
// its outcome.
void Preferences::load(bool mayMoveAside) {
  Entries read;
  StoredFile file = readStoredFile(path_, kMaxFileBytes,
                                   [&](std::string_view bytes, std::string& reason) {
                                     return decode(bytes, read, reason);
                                   },
                                   mayMoveAside);
  if (file.accepted) {
    if (!file.aside.empty())
      log::warning("preferences: " + path_.string() + " was damaged (" + file.problem + "); kept it as " +
                   file.aside.filename().string());
    entries_ = std::move(read);
    // The exact bytes are kept, not encoded again: the next save puts them in the previous file.
    lastGood_ = std::move(file.bytes);
    return;
  }
  std::string problem;
  if (!file.aside.empty())
    problem = path_.string() + " is damaged (" + file.problem + "); kept it as " + file.aside.filename().string();
  else if (!file.keptReason.empty())
    problem = path_.string() + " cannot be used (" + (file.problem.empty() ? file.keptReason : file.problem) + ")";
  // Without leave to move files the constructor has already set blockedReason_, and that reason
  // stays.
  if (!file.keptReason.empty() && mayMoveAside) {
    // A damaged file still in its place must not be overwritten blind.
    blockedReason_ = file.keptReason;
    problem += " and " + file.keptReason;
  }
  // A fallback that loads does not lift the block set above: the values can be used, but the
  // damaged file still stands at the path.
  if (loadPrevious(mayMoveAside, problem)) return;
  if (problem.empty()) return; // no file at all: a first start
  if (!file.keptReason.empty() && mayMoveAside)
    log::error("preferences: " + problem + "; starting empty, and saving is off so the file is not overwritten");
  else
    log::warning("preferences: " + problem + "; " + (file.aside.empty() ? "starting" : "started") + " empty");
}

bool Preferences::loadPrevious(bool mayMoveAside, const std::string& newestProblem) {
  Entries read;
  StoredFile file = readStoredFile(previousPath_, kMaxFileBytes,
                                   [&](std::string_view bytes, std::string& reason) {
                                     return decode(bytes, read, reason);
                                   },
                                   mayMoveAside);
  // A previous file that is simply missing has neither `aside` nor `keptReason`, so a first start
  // logs nothing here.
  if (!file.aside.empty() || (!file.accepted && !file.keptReason.empty()))
    log::warning("preferences: the previous save " + previousPath_.string() + " cannot be used either (" +
                 (file.problem.empty() ? file.keptReason : file.problem) + ")" +
                 (file.aside.empty() ? std::string() : "; kept it as " + file.aside.filename().string()));
  if (!file.accepted) return false;
  // Only the last save is lost: the one before it is whole.
  log::warning("preferences: " + (newestProblem.empty() ? path_.string() + " is missing" : newestProblem) +
               "; loaded the previous save from " + previousPath_.filename().string());
  entries_ = std::move(read);
  lastGood_ = std::move(file.bytes);
  // These bytes came from the previous file itself, so the next save need not write them there
  // again.
  previousWritten_ = true;
  return true;
}

bool Preferences::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

// Setting an equal value leaves the store clean, so repeated sets cause no disk write. A value of
// the other type counts as different and replaces the old one.
void Preferences::set(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

void Preferences::setInt(std::string_view key, std::int32_t value) { set(key, value); }

// No conversion between types: a key that holds the text "5" gives the fallback here, just as a
// missing key does.
std::int32_t Preferences::getInt(std::string_view key, std::int32_t fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : fallback;
}

void Preferences::setText(std::string_view key, std::u16string_view value) { set(key, std::u16string(value)); }

void Preferences::setText(std::string_view key, std::string_view utf8) { set(key, utf8ToUtf16(utf8)); }

std::u16string Preferences::getText(std::string_view key, std::u16string_view fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::u16string(fallback);
  const auto* v = std::get_if<std::u16string>(&it->second);
  return v ? *v : std::u16string(fallback);
}

std::string Preferences::getTextUtf8(std::string_view key, std::string_view fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(fallback);
  const auto* v = std::get_if<std::u16string>(&it->second);
  return v ? utf16ToUtf8(*v) : std::string(fallback);
}

void Preferences::deleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void Preferences::deleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

// The missing folder is tested first because the constructor returns before it sets any reason in
// that case.
std::string Preferences::saveBlockedReason() const {
  if (path_.empty()) return "no data folder";
  return blockedReason_;
}

// The same error is logged once in a row, so a full disk does not fill the log at every save;
// save() forgets it after a success.
bool Preferences::write(const std::filesystem::path& path, const std::string& bytes) {
  std::string error;
  if (writeFileAtomically(path, bytes, error)) return true;
  if (error != lastSaveError_) log::error("preferences: could not save: " + error);
  lastSaveError_ = error;
  return false;
}

bool Preferences::save() {
  // Saving off was announced when the store was made; each refused save stays quiet.
  if (!canSave()) return false;
  if (!dirty_) return true;
  // The generation being replaced goes beside it first: a new file that is later
  // damaged then costs this save only. Without that copy the save does not go on.
  if (!lastGood_.empty() && !previousWritten_) {
    // Stopping here leaves the newest file as it was and the store dirty, so a later save tries
    // again.
    if (!write(previousPath_, lastGood_)) return false;
    previousWritten_ = true;
  }
  std::string bytes = encode(entries_);
  // If this fails previousWritten_ stays true, and a retry goes straight to the newest file.
  if (!write(path_, bytes)) return false;
  lastSaveError_.clear();
  lastGood_ = std::move(bytes);
  // The new bytes are not in the previous file yet. With A on disk, saving B leaves previous A and
  // newest B; saving C then first copies B to previous, so the two files are always one save
  // apart.
  previousWritten_ = false;
  dirty_ = false;
  return true;
}

} // namespace engine
