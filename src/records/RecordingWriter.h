#pragma once
// Writes a recording as the bytes of a ".run" file:
//   "VRUN", the format version (16 bits), the payload's length and its CRC-32
//   (32 bits each, little-endian), then the payload.
// The envelope stays the same in every version, so an older game can tell a newer
// file from a damaged one.
#include "records/RunRecording.h"

#include <string>

namespace velora {

class RecordingWriter {
public:
  static constexpr char kMagic[4] = {'V', 'R', 'U', 'N'};
  static constexpr std::size_t kEnvelopeBytes = 14;
  /// Bytes a payload may hold: far more than twelve hours need.
  static constexpr std::size_t kMaxPayload = std::size_t(32) << 20;

  static std::string Write(const RunRecording& recording);
};

} // namespace velora
