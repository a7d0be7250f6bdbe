// The object database's reader: any bytes either decode into the fixed value types
// or are refused, and what decodes encodes to a file that decodes the same.
#include "FuzzSupport.h"
#include "inventory/DatabaseValue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet();
  return 0;
}

namespace {

bool read(std::string_view file, velora::KeyValueMap& out) {
  std::string_view payload;
  std::string error;
  return velora::UnwrapDatabaseFile(file, payload, error) && velora::ObjectCodec<velora::KeyValueMap>::Decode(payload, out, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velora;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Raw bytes as a whole file, and as a payload inside a valid wrapper (past the checksum).
  KeyValueMap map;
  read(bytes, map);
  std::string_view payload;
  std::string error;
  fuzz::require(UnwrapDatabaseFile(WrapDatabaseFile(bytes), payload, error) && payload == bytes);
  KeyValueMap inner;
  if (ObjectCodec<KeyValueMap>::Decode(bytes, inner, error)) {
    const std::string once = WrapDatabaseFile(ObjectCodec<KeyValueMap>::Encode(inner));
    KeyValueMap again;
    fuzz::require(read(once, again));
    fuzz::require(WrapDatabaseFile(ObjectCodec<KeyValueMap>::Encode(again)) == once);
  }
  return 0;
}
