/*
 * Takes the id from the stored file when isValid() accepts it, and otherwise makes one with
 * generate() and tries to store it. The constructor does this in one pass: value_ is set on every
 * way out, while stored_ turns true only once the id has been read from the file or written to it.
 * What readStoredFile() reports decides whether a write may follow.
 */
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
    // Each 32-bit draw gives eight digits, lowest four bits first: 0x0000001F becomes "f1000000".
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

DeviceId::DeviceId(const std::filesystem::path& folder, bool mayWrite) {
  if (folder.empty()) {
    value_ = generate();
    return;
  }
  const std::filesystem::path path = folder / kFileName;
  std::string id;
  StoredFile file = readStoredFile(path, 4096,
                                   [&](std::string_view text, std::string& reason) {
                                     // The write below ends the id with one newline, so just one
                                     // is dropped here. A file ending in two newlines still has 33
                                     // characters and is refused.
                                     if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
                                     if (!isValid(text)) {
                                       reason = "not 32 hex digits";
                                       return false;
                                     }
                                     id = std::string(text);
                                     return true;
                                   },
                                   mayWrite);
  if (!file.aside.empty())
    log::warning("device id: " + path.string() + " is damaged; kept it as " + file.aside.filename().string() +
                 (file.accepted ? "" : " and made a new id"));
  if (file.accepted) {
    value_ = id;
    stored_ = true;
    return;
  }
  value_ = generate();
  if (!mayWrite) return; // the copy that owns the folder keeps the id
  // This must come before the write, which would otherwise replace the very file that could not be
  // moved aside.
  if (!file.keptReason.empty()) {
    // Keep the file as it is; this run goes on with an id of its own.
    log::error("device id: " + (file.problem.empty() ? file.keptReason : path.string() + " is damaged and " +
                                                                             file.keptReason) +
               "; using a new id for this run");
    return;
  }
  std::string error;
  if (writeFileAtomically(path, value_ + "\n", error)) {
    stored_ = true;
  } else {
    log::error("device id: could not store a new id: " + error + "; using it for this run only");
  }
}

} // namespace engine
