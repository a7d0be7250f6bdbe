#pragma once
// The value types the key-value storage keeps, and the JSON text form of each.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace velora {

using TextList = std::vector<std::u16string>;
using TextIntMap = std::map<std::u16string, std::int32_t>;
using TextTextMap = std::map<std::u16string, std::u16string>;

/// monostate is the absent object (JSON null).
using StorageValue = std::variant<std::monostate, std::int32_t, bool, std::u16string, TextList, TextIntMap, TextTextMap>;

enum class StorageType { integer, boolean, text, textList, textIntMap, textTextMap };

template <class T>
struct StorageTypeOf;
template <> struct StorageTypeOf<std::int32_t> { static constexpr StorageType value = StorageType::integer; };
template <> struct StorageTypeOf<bool> { static constexpr StorageType value = StorageType::boolean; };
template <> struct StorageTypeOf<std::u16string> { static constexpr StorageType value = StorageType::text; };
template <> struct StorageTypeOf<TextList> { static constexpr StorageType value = StorageType::textList; };
template <> struct StorageTypeOf<TextIntMap> { static constexpr StorageType value = StorageType::textIntMap; };
template <> struct StorageTypeOf<TextTextMap> { static constexpr StorageType value = StorageType::textTextMap; };

/// Integers and truth values always have a value; texts, lists and maps may be absent.
template <class T>
using StoredResult = std::conditional_t<std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool>, T, std::optional<T>>;

/// The name of the type in conversion warnings.
const char* StorageTypeName(StorageType type);

/// Compact JSON: no added white space; texts as string literals with only quotation
/// marks, backslashes and control characters escaped. Every other code unit, a lone
/// surrogate included, is written as it is, so the text round-trips exactly.
std::u16string ToJson(const StorageValue& value);

/// Reads JSON of the wanted type. Null gives the absent object for texts, lists and
/// maps and is a failure for integers and truth values; so is any other shape. On
/// failure returns false with a reason in `error`. Escapes of lone surrogates are
/// taken as the code units they name.
bool FromJson(std::u16string_view json, StorageType type, StorageValue& out, std::string& error);

} // namespace velora
