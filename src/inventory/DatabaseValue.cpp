/*
 * Turns a key-value map into bytes and back, and wraps those bytes in a file that can be checked
 * for damage. Saving runs Encode and then WrapDatabaseFile; loading runs UnwrapDatabaseFile, which
 * verifies the frame and yields the payload, and then Decode, which verifies the entries. Both
 * readers report failure through false and an error text, and leave their result argument
 * untouched in that case.
 */
#include "inventory/DatabaseValue.h"

#include <bit>
#include <cstring>

namespace velora {
namespace {

// File: "VLORADB\n", u32 version 1, u64 payload length, payload, u64 FNV-1a of
// every byte before it; numbers little-endian.
// Payload: u32 entry count, then per entry u32 key length, key bytes, u8 type tag
// and the value (bool u8 0/1, i32, i64, f32 bits, f64 bits, or u32 length and bytes).
constexpr std::string_view kMagic = "VLORADB\n";
// UnwrapDatabaseFile refuses every other version, so raising this number makes existing files
// unreadable unless the reader learns to accept them too.
constexpr std::uint32_t kFormatVersion = 1;
// These numbers are written into files; changing one would make stored values read back as another
// type.
enum Tag : std::uint8_t { kNull = 0, kBool = 1, kInt32 = 2, kInt64 = 3, kFloat = 4, kDouble = 5, kText = 6 };

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

template <class U>
void put(std::string& out, U v) {
  // Shifting instead of copying memory keeps the byte order the same on every host: 0x01020304
  // goes out as 04 03 02 01.
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<char>((std::uint64_t(v) >> (8 * i)) & 0xFF));
}

void putText(std::string& out, std::string_view s) {
  put<std::uint32_t>(out, static_cast<std::uint32_t>(s.size()));
  out.append(s);
}

/// Bounds-checked little-endian reads; a short read fails instead of reading past the end.
class ByteReader {
public:
  explicit ByteReader(std::string_view b) : b_(b) {}
  template <class U>
  bool get(U& v) {
    // at_ never passes the end, so this subtraction cannot wrap, whereas at_ plus a huge size
    // could. A failed read leaves v and the position as they were.
    if (b_.size() - at_ < sizeof(U)) return false;
    std::uint64_t x = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) x |= std::uint64_t(static_cast<unsigned char>(b_[at_ + i])) << (8 * i);
    at_ += sizeof(U);
    v = static_cast<U>(x);
    return true;
  }
  bool text(std::string& s) {
    std::uint32_t n = 0;
    // The length comes from the data, so it is checked against the remaining bytes before anything
    // is copied.
    if (!get(n) || b_.size() - at_ < n) return false;
    s.assign(b_.substr(at_, n));
    at_ += n;
    return true;
  }
  std::size_t left() const { return b_.size() - at_; }

private:
  std::string_view b_;
  std::size_t at_ = 0;
};

} // namespace

// The map's sorted order makes equal maps give equal bytes. {"a": true} takes 4 (count) + 4 + 1
// (key) + 1 (tag) + 1 (value) = 11 bytes.
std::string ObjectCodec<KeyValueMap>::Encode(const KeyValueMap& map) {
  std::string out;
  put<std::uint32_t>(out, static_cast<std::uint32_t>(map.size()));
  for (const auto& [key, value] : map) {
    putText(out, key);
    std::visit(
        [&out](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>) {
            put<std::uint8_t>(out, kNull);
          } else if constexpr (std::is_same_v<V, bool>) {
            put<std::uint8_t>(out, kBool);
            put<std::uint8_t>(out, v ? 1 : 0);
          } else if constexpr (std::is_same_v<V, std::int32_t>) {
            put<std::uint8_t>(out, kInt32);
            put<std::uint32_t>(out, static_cast<std::uint32_t>(v));
          } else if constexpr (std::is_same_v<V, std::int64_t>) {
            put<std::uint8_t>(out, kInt64);
            put<std::uint64_t>(out, static_cast<std::uint64_t>(v));
          } else if constexpr (std::is_same_v<V, float>) {
            put<std::uint8_t>(out, kFloat);
            // The bit pattern is stored rather than a rounded text, so the float comes back
            // exactly.
            put<std::uint32_t>(out, std::bit_cast<std::uint32_t>(v));
          } else if constexpr (std::is_same_v<V, double>) {
            put<std::uint8_t>(out, kDouble);
            put<std::uint64_t>(out, std::bit_cast<std::uint64_t>(v));
          } else {
            put<std::uint8_t>(out, kText);
            putText(out, v);
          }
        },
        value);
  }
  return out;
}

bool ObjectCodec<KeyValueMap>::Decode(std::string_view bytes, KeyValueMap& out, std::string& error) {
  ByteReader r(bytes);
  KeyValueMap map;
  std::uint32_t count = 0;
  if (!r.get(count)) return error = "no entry count", false;
  // Each entry takes at least five bytes; a larger count is damage, not a reason to reserve.
  if (count > r.left() / 5) return error = "entry count larger than the data", false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string key;
    std::uint8_t tag = 0;
    if (!r.text(key) || !r.get(tag)) return error = "entry cut short", false;
    DatabaseValue value;
    bool ok = true;
    switch (tag) {
      case kNull: break;
      case kBool: {
        std::uint8_t b = 2;
        // Only 0 and 1 are accepted; any other byte is treated as damage rather than as true.
        ok = r.get(b) && b <= 1;
        value = b == 1;
        break;
      }
      case kInt32: {
        std::uint32_t v = 0;
        ok = r.get(v);
        value = static_cast<std::int32_t>(v);
        break;
      }
      case kInt64: {
        std::uint64_t v = 0;
        ok = r.get(v);
        value = static_cast<std::int64_t>(v);
        break;
      }
      case kFloat: {
        std::uint32_t v = 0;
        ok = r.get(v);
        value = std::bit_cast<float>(v);
        break;
      }
      case kDouble: {
        std::uint64_t v = 0;
        ok = r.get(v);
        value = std::bit_cast<double>(v);
        break;
      }
      case kText: {
        std::string s;
        ok = r.text(s);
        value = std::move(s);
        break;
      }
      default: return error = "unknown value type " + std::to_string(tag), false;
    }
    if (!ok) return error = "value cut short or malformed", false;
    // emplace does not overwrite, so a repeated key is reported instead of one value silently
    // winning.
    if (!map.emplace(std::move(key), std::move(value)).second) return error = "a key appears twice", false;
  }
  if (r.left() != 0) return error = "bytes after the last entry", false;
  // Entries gather in a local map until the whole input has passed, so a failure halfway cannot
  // leave the caller with a partial record.
  out = std::move(map);
  return true;
}

std::string WrapDatabaseFile(std::string_view payload) {
  std::string out(kMagic);
  put<std::uint32_t>(out, kFormatVersion);
  put<std::uint64_t>(out, payload.size());
  out.append(payload);
  // The sum is computed before put appends it, so it covers the magic, version, length and payload
  // but not itself. An 11-byte payload makes a file of 20 + 11 + 8 = 39 bytes.
  put<std::uint64_t>(out, fnv1a(out));
  return out;
}

bool UnwrapDatabaseFile(std::string_view file, std::string_view& payload, std::string& error) {
  constexpr std::size_t kHeader = 8 + 4 + 8, kTrailer = 8;
  if (file.size() < kHeader + kTrailer || file.substr(0, kMagic.size()) != kMagic)
    return error = "not a database file", false;
  ByteReader r(file.substr(kMagic.size()));
  std::uint32_t version = 0;
  std::uint64_t length = 0;
  // The size check above guarantees these bytes, so the results of both reads can be ignored; it
  // also keeps the length subtraction below from wrapping.
  r.get(version);
  r.get(length);
  if (version != kFormatVersion) return error = "unknown format version " + std::to_string(version), false;
  if (length != file.size() - kHeader - kTrailer) return error = "length does not match the file", false;
  ByteReader tail(file.substr(file.size() - kTrailer));
  std::uint64_t sum = 0;
  tail.get(sum);
  if (sum != fnv1a(file.substr(0, file.size() - kTrailer))) return error = "checksum mismatch", false;
  // payload is a view into file, not a copy, so the caller must keep the file's bytes alive while
  // using it.
  payload = file.substr(kHeader, static_cast<std::size_t>(length));
  return true;
}

} // namespace velora
