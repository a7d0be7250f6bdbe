// The conversion of stored texts to values: any text either converts or falls back,
// and whatever converts writes back to a text that converts to the same value.
#include "FuzzSupport.h"
#include "Storage/PrefsJsonStorage.h"
#include "Storage/XOREncryptorDecryptor.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velora;
  if (size < 1) return 0;
  const auto type = static_cast<StorageType>(data[0] % 6);
  const std::u16string text = fuzz::units(data + 1, size - 1);

  const StorageValue sentinel = std::int32_t(-424242);
  StorageValue v = PrefsJsonStorage::CastValue(text, type, sentinel);
  if (v != sentinel) {
    StorageValue again;
    std::string error;
    fuzz::require(FromJson(ToJson(v), type, again, error) || std::holds_alternative<std::monostate>(v));
    if (!std::holds_alternative<std::monostate>(v)) fuzz::require(again == v);
  }
  // Scrambling is its own inverse for every text.
  fuzz::require(XOREncryptorDecryptor::StringEncryptDecrypt(
                    XOREncryptorDecryptor::StringEncryptDecrypt(text, ScrambleKeys::kStorageKey), ScrambleKeys::kStorageKey) ==
                text);
  return 0;
}
