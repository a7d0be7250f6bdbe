#pragma once
// The values the local object database can hold: a fixed set of plain types, so
// nothing but these is ever built from a file's bytes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace velora {

/// monostate is the absent object.
using DatabaseValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
using KeyValueMap = std::map<std::string, DatabaseValue, std::less<>>;

/// How a stored object turns into bytes and back. Decode fails (false, with a
/// reason) on anything that is not exactly what Encode writes.
template <class T>
struct ObjectCodec;

template <>
struct ObjectCodec<KeyValueMap> {
  static std::string Encode(const KeyValueMap& map);
  static bool Decode(std::string_view bytes, KeyValueMap& out, std::string& error);
};

/// The file around an encoded object: a magic header, the format version, the
/// payload's length and a checksum of everything before it.
std::string WrapDatabaseFile(std::string_view payload);
bool UnwrapDatabaseFile(std::string_view file, std::string_view& payload, std::string& error);

} // namespace velora
