#pragma once
// An identifier of this installation: 32 random hex digits made on first start
// and kept in the data folder ("device-id"), so it stays the same across runs.
#include "engine/core/WorldModule.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DeviceId : public WorldModule {
public:
  static constexpr const char* kFileName = "device-id";

  /// Reads the id from the folder, or makes and stores a new one. A damaged or
  /// unreadable file is moved aside (warning) and replaced; when the new id
  /// cannot be stored it is still used for this run (error logged). Without
  /// `mayWrite` (another copy owns the folder) nothing is written or moved: a
  /// missing or damaged id is replaced for this run only. An empty folder: a new id
  /// for this run only.
  explicit DeviceId(const std::filesystem::path& folder, bool mayWrite = true);

  const std::string& value() const { return value_; }
  /// Whether the id is kept in the data folder (false when memory only or the write failed).
  bool isStored() const { return stored_; }

  /// 32 lower-case hex digits from the system's random source.
  static std::string generate();
  static bool isValid(std::string_view text);

private:
  std::string value_;
  bool stored_ = false;
};

} // namespace engine
