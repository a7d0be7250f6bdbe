#include "engine/platform/DeviceId.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <random>

namespace engine {

std::string DeviceId::generate() {
  std::random_device source;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = source();
    for (int i = 0; i < 8; ++i, bits >>= 4) id.push_back(kDigits[bits & 0xF]);
  }
  return id;
}

bool DeviceId::isValid(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

DeviceId::DeviceId(const std::filesystem::path& folder) {
  if (folder.empty()) {
    value_ = generate();
    return;
  }
  const std::filesystem::path path = folder / kFileName;
  std::string bytes, error;
  switch (readWholeFile(path, bytes, error, 4096)) {
    case FileReadResult::ok: {
      std::string_view text = bytes;
      if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
      if (isValid(text)) {
        value_ = std::string(text);
        stored_ = true;
        return;
      }
      std::string moveError;
      std::filesystem::path aside = moveFileAside(path, moveError);
      if (aside.empty()) {
        // Keep the file as it is; this run goes on with an id of its own.
        log::error("device id: " + path.string() + " is damaged and " + moveError + "; using a new id for this run");
        value_ = generate();
        return;
      }
      log::warning("device id: " + path.string() + " is damaged; kept it as " + aside.filename().string() +
                   " and made a new id");
      break;
    }
    case FileReadResult::missing: break;
    case FileReadResult::failed:
      log::error("device id: " + error + "; using a new id for this run");
      value_ = generate();
      return;
  }
  value_ = generate();
  if (writeFileAtomically(path, value_ + "\n", error)) {
    stored_ = true;
  } else {
    log::error("device id: could not store a new id: " + error + "; using it for this run only");
  }
}

} // namespace engine
