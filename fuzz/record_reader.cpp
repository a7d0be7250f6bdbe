// The player record read from whatever the preferences store holds: it always
// loads (repaired), and the loaded record writes and reads back unchanged.
#include "FuzzSupport.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "inventory/InventoryDataStore.h"
#include "inventory/PrefsJsonDataPersistor.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velora;
  if (size < 2) return 0;
  const std::uint8_t present = data[0]; // which keys exist, besides those given below
  const bool version2 = data[1] & 1;
  const std::u16string all = fuzz::units(data + 2, size - 2);

  // The keys' texts, split at U+FFFF.
  engine::Preferences prefs; // memory only
  std::size_t key = 0, start = 0;
  for (std::size_t i = 0; i <= all.size() && key < std::size(PrefsJsonDataPersistor::kKeys); ++i) {
    if (i < all.size() && all[i] != 0xFFFF) continue;
    if (present & (1u << (key % 8)) || key > 7)
      prefs.setText(PrefsJsonDataPersistor::kKeys[key], std::u16string_view(all).substr(start, i - start));
    ++key;
    start = i + 1;
  }
  if (version2) prefs.setText("Version", u"2");

  engine::Random random(1);
  InventoryDataStore store(prefs, "device", random);
  const InventoryData& loaded = store.Data();
  fuzz::require(loaded.GetCoins().GetValue() >= 0);
  fuzz::require(!loaded.GetUserId().empty());

  engine::Preferences copy;
  PrefsJsonDataPersistor(copy, ScrambleKeys{}).Write(loaded);
  fuzz::require(PrefsJsonDataPersistor(copy, ScrambleKeys{}).Read() == loaded);
  return 0;
}
