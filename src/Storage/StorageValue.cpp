/*
 * Turns stored values into JSON text and back. ToJson picks a writer by the alternative the
 * variant holds, and the writers append to one shared string. FromJson picks a reader by the type
 * the caller names, since the text itself does not say which type it was written from. Reading
 * goes through one Reader, a cursor that moves forward over the text; its methods return false on
 * failure and the first reason is kept. FromJson hands that reason on once it has also checked
 * that only white space follows the value.
 */
#include "Storage/StorageValue.h"

#include <limits>

namespace velora {
namespace {

void writeString(std::u16string& out, std::u16string_view s) {
  static const char16_t* kHex = u"0123456789abcdef";
  out.push_back(u'"');
  for (char16_t c : s) {
    switch (c) {
      case u'"': out.append(u"\\\""); break;
      case u'\\': out.append(u"\\\\"); break;
      case u'\b': out.append(u"\\b"); break;
      case u'\f': out.append(u"\\f"); break;
      case u'\n': out.append(u"\\n"); break;
      case u'\r': out.append(u"\\r"); break;
      case u'\t': out.append(u"\\t"); break;
      default:
        if (c < 0x20) {
          out.append(u"\\u00");
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back(u'"');
}

void writeInt(std::u16string& out, std::int32_t v) {
  // The digits and the minus sign are ASCII, so widening each char gives the right UTF-16 code
  // unit.
  for (char c : std::to_string(v)) out.push_back(static_cast<char16_t>(c));
}

// The maps are ordered by key, so equal maps give equal text whatever order they were filled in.
// writeValue appends the item to the same string itself.
template <class Map, class WriteValue>
void writeMap(std::u16string& out, const Map& v, WriteValue writeValue) {
  out.push_back(u'{');
  bool first = true;
  for (const auto& [k, item] : v) {
    if (!first) out.push_back(u',');
    first = false;
    writeString(out, k);
    out.push_back(u':');
    writeValue(item);
  }
  out.push_back(u'}');
}

/// A strict reader for the shapes the storage keeps; it never recurses, so no
/// input can exhaust the stack.
class Reader {
public:
  // Keeps a view, not a copy: the text must outlive the reader.
  explicit Reader(std::u16string_view s) : s_(s) {}

  // Keeps the first reason, so an outer failure cannot hide the inner one, and returns false so
  // that callers can fail and return in one statement. The offset counts code units up to the
  // cursor, which may already stand past the offending one.
  bool fail(std::string why) {
    if (error_.empty()) error_ = std::move(why) + " at offset " + std::to_string(at_);
    return false;
  }
  const std::string& error() const { return error_; }

  void skipSpace() {
    while (at_ < s_.size() && (s_[at_] == u' ' || s_[at_] == u'\t' || s_[at_] == u'\n' || s_[at_] == u'\r')) ++at_;
  }
  bool atEnd() {
    skipSpace();
    return at_ == s_.size();
  }
  // Moves past white space but not past the character itself; false at the end of the text.
  bool peek(char16_t c) {
    skipSpace();
    return at_ < s_.size() && s_[at_] == c;
  }
  bool expect(char16_t c) {
    if (!peek(c)) return fail(std::string("expected '") + static_cast<char>(c) + "'");
    ++at_;
    return true;
  }
  // Records no error on a mismatch, so the caller can try another word. It compares only as many
  // units as the word has: "nullx" matches "null" here and is refused by the end check in
  // FromJson.
  bool literal(std::u16string_view word) {
    skipSpace();
    if (s_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool integer(std::int32_t& out) {
    skipSpace();
    bool negative = false;
    if (at_ < s_.size() && s_[at_] == u'-') {
      negative = true;
      ++at_;
    }
    std::size_t start = at_;
    std::int64_t v = 0;
    while (at_ < s_.size() && s_[at_] >= u'0' && s_[at_] <= u'9') {
      v = v * 10 + (s_[at_] - u'0');
      // Checked after each digit, so v is at most 2147483648 before the next multiplication and
      // cannot overflow 64 bits. The limit is one above the largest int because -2147483648 has
      // that magnitude; without the minus sign it is refused by the range check below.
      if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return fail("integer out of range");
      ++at_;
    }
    if (at_ == start) return fail("expected an integer");
    // "0" and "-0" read as 0, while "007" is refused.
    if (s_[start] == u'0' && at_ - start > 1) return fail("leading zero in a number");
    if (at_ < s_.size() && (s_[at_] == u'.' || s_[at_] == u'e' || s_[at_] == u'E'))
      return fail("expected a whole number");
    if (negative) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return fail("integer out of range");
    out = static_cast<std::int32_t>(v);
    return true;
  }

  bool string(std::u16string& out) {
    if (!expect(u'"')) return false;
    out.clear();
    while (at_ < s_.size()) {
      char16_t c = s_[at_++];
      if (c == u'"') return true;
      if (c < 0x20) return fail("control character in a string");
      if (c != u'\\') {
        out.push_back(c);
        continue;
      }
      // Leaves the loop, so a text that ends right after a backslash is reported as unterminated.
      if (at_ >= s_.size()) break;
      char16_t e = s_[at_++];
      switch (e) {
        case u'"': out.push_back(u'"'); break;
        case u'\\': out.push_back(u'\\'); break;
        case u'/': out.push_back(u'/'); break;
        case u'b': out.push_back(u'\b'); break;
        case u'f': out.push_back(u'\f'); break;
        case u'n': out.push_back(u'\n'); break;
        case u'r': out.push_back(u'\r'); break;
        case u't': out.push_back(u'\t'); break;
        case u'u': {
          // The cursor never passes the end, so this subtraction cannot wrap, and the four reads
          // below stay inside the text.
          if (s_.size() - at_ < 4) return fail("short \\u escape");
          char16_t v = 0;
          for (int i = 0; i < 4; ++i) {
            char16_t h = s_[at_++];
            int d = h >= u'0' && h <= u'9' ? h - u'0' : h >= u'a' && h <= u'f' ? h - u'a' + 10 : h >= u'A' && h <= u'F' ? h - u'A' + 10 : -1;
            if (d < 0) return fail("bad \\u escape");
            // Four hex digits exactly fill 16 bits: 00e9 runs through 0, 0, 14 and 233.
            v = static_cast<char16_t>(v * 16 + d);
          }
          out.push_back(v);
          break;
        }
        default: return fail("bad escape");
      }
    }
    return fail("unterminated string");
  }

  bool textList(TextList& out) {
    if (!expect(u'[')) return false;
    // The empty list is taken here because the loop below demands at least one item.
    if (peek(u']')) return expect(u']');
    do {
      out.emplace_back();
      if (!string(out.back())) return false;
    } while (comma());
    // A comma sends the loop round for another string, so a trailing comma as in ["a",] fails
    // there and not here.
    return expect(u']');
  }

  template <class Map, class ReadValue>
  bool map(Map& out, ReadValue readValue) {
    if (!expect(u'{')) return false;
    if (peek(u'}')) return expect(u'}');
    do {
      std::u16string key;
      if (!string(key) || !expect(u':')) return false;
      typename Map::mapped_type v{};
      if (!readValue(v)) return false;
      out[std::move(key)] = std::move(v); // a repeated member: the last one wins
    } while (comma());
    return expect(u'}');
  }

private:
  // Consumes the comma when there is one; true means that another item must follow.
  bool comma() {
    if (!peek(u',')) return false;
    ++at_;
    return true;
  }
  std::u16string_view s_;
  std::size_t at_ = 0;
  std::string error_;
};

} // namespace

const char* StorageTypeName(StorageType type) {
  switch (type) {
    case StorageType::integer: return "Int32";
    case StorageType::boolean: return "Boolean";
    case StorageType::text: return "String";
    case StorageType::textList: return "List<String>";
    case StorageType::textIntMap: return "Dictionary<String,Int32>";
    case StorageType::textTextMap: return "Dictionary<String,String>";
  }
  // Reached only by a value outside the enumeration, as each enumerator returns above.
  return "?";
}

std::u16string ToJson(const StorageValue& value) {
  std::u16string out;
  struct Visitor {
    std::u16string& out;
    void operator()(std::monostate) const { out.append(u"null"); }
    // Integers and truth values have separate exact overloads, so true is written as a word and
    // not as 1.
    void operator()(std::int32_t v) const { writeInt(out, v); }
    void operator()(bool v) const { out.append(v ? u"true" : u"false"); }
    void operator()(const std::u16string& v) const { writeString(out, v); }
    void operator()(const TextList& v) const {
      out.push_back(u'[');
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out.push_back(u',');
        writeString(out, v[i]);
      }
      out.push_back(u']');
    }
    void operator()(const TextIntMap& v) const { writeMap(out, v, [this](std::int32_t n) { writeInt(out, n); }); }
    void operator()(const TextTextMap& v) const {
      writeMap(out, v, [this](const std::u16string& t) { writeString(out, t); });
    }
  };
  std::visit(Visitor{out}, value);
  return out;
}

// Use `out` only when the result is true: it is set before the text after the value is checked.
// `error` is written only on failure.
bool FromJson(std::u16string_view json, StorageType type, StorageValue& out, std::string& error) {
  Reader r(json);
  bool ok = false;
  const bool nullable = type != StorageType::integer && type != StorageType::boolean;
  if (r.atEnd()) {
    ok = r.fail("empty text");
  } else if (nullable && r.literal(u"null")) {
    out = std::monostate{};
    ok = true;
  } else {
    switch (type) {
      case StorageType::integer: {
        std::int32_t v = 0;
        if ((ok = r.integer(v))) out = v;
        break;
      }
      case StorageType::boolean:
        if (r.literal(u"true")) out = true, ok = true;
        else if (r.literal(u"false")) out = false, ok = true;
        else ok = r.fail("expected true or false");
        break;
      case StorageType::text: {
        std::u16string v;
        if ((ok = r.string(v))) out = std::move(v);
        break;
      }
      case StorageType::textList: {
        TextList v;
        if ((ok = r.textList(v))) out = std::move(v);
        break;
      }
      case StorageType::textIntMap: {
        TextIntMap v;
        if ((ok = r.map(v, [&r](std::int32_t& n) { return r.integer(n); }))) out = std::move(v);
        break;
      }
      case StorageType::textTextMap: {
        TextTextMap v;
        if ((ok = r.map(v, [&r](std::u16string& t) { return r.string(t); }))) out = std::move(v);
        break;
      }
    }
  }
  // Catches a second value or stray characters, such as "12 34", which the readers leave
  // untouched.
  if (ok && !r.atEnd()) ok = r.fail("unexpected text after the value");
  if (!ok) error = r.error();
  return ok;
}

} // namespace velora
