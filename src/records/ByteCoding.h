#pragma once
// Little building blocks of the game's binary files: unsigned LEB128 varints,
// zigzag for signed ones, fixed little-endian words and a CRC-32. The reader side
// never reads past its end: every read says whether it succeeded.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velora {

inline std::uint64_t ZigZag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

/// Appends to a byte string.
class ByteWriter {
public:
  explicit ByteWriter(std::string& out) : _out(out) {}
  void Byte(std::uint8_t b) { _out.push_back(static_cast<char>(b)); }
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
  }
  void Signed(std::int64_t v) { Varint(ZigZag(v)); }
  void U16(std::uint16_t v) {
    Byte(static_cast<std::uint8_t>(v));
    Byte(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
  }
  void Text(std::string_view s) {
    Varint(s.size());
    _out.append(s);
  }
  void Bytes(std::string_view s) {
    Varint(s.size());
    _out.append(s);
  }

private:
  std::string& _out;
};

/// Reads a byte string from the front; a read past the end fails and leaves the
/// reader failed for good, so a caller may check once after several reads.
class ByteReader {
public:
  explicit ByteReader(std::string_view in) : _in(in) {}
  bool Ok() const { return _ok; }
  bool AtEnd() const { return _at == _in.size(); }
  std::size_t Left() const { return _in.size() - _at; }

  std::uint8_t Byte() {
    if (!_ok || _at >= _in.size()) return Fail<std::uint8_t>();
    return static_cast<std::uint8_t>(_in[_at++]);
  }
  /// At most ten bytes; a longer one, or one that overflows 64 bits, fails.
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      if (!_ok) return 0;
      if (shift == 63 && b > 1) return Fail<std::uint64_t>();
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    return Fail<std::uint64_t>();
  }
  std::int64_t Signed() { return UnZigZag(Varint()); }
  std::uint16_t U16() {
    const std::uint16_t lo = Byte();
    return static_cast<std::uint16_t>(lo | (Byte() << 8));
  }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }
  float F32() { return std::bit_cast<float>(U32()); }
  double F64() {
    const std::uint64_t lo = U32();
    return std::bit_cast<double>(lo | (static_cast<std::uint64_t>(U32()) << 32));
  }
  /// A length-prefixed run of bytes of at most maxBytes.
  std::string_view Bytes(std::size_t maxBytes) {
    const std::uint64_t n = Varint();
    if (!_ok || n > maxBytes || n > Left()) return Fail<std::string_view>();
    std::string_view s = _in.substr(_at, static_cast<std::size_t>(n));
    _at += static_cast<std::size_t>(n);
    return s;
  }

private:
  template <class T>
  T Fail() {
    _ok = false;
    return T{};
  }
  std::string_view _in;
  std::size_t _at = 0;
  bool _ok = true;
};

/// CRC-32 (the IEEE polynomial, as zip and PNG use it).
inline std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
  static constexpr std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

} // namespace velora
