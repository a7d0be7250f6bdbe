#pragma once
// Reads a ".run" file's bytes into a recording. The bytes are untrusted (a file
// on the disk, a download): every length and count is bounded before anything is
// made for it, every value is checked against its range, and the input is decoded
// through once to prove it has exactly the frames the header says.
#include "records/RunRecording.h"

#include <string>
#include <string_view>

namespace velora {

class RecordingReader {
public:
  enum class Outcome {
    ok,
    damaged, ///< not a recording, cut short, or its checksum or contents are wrong
    newer,   ///< made by a newer version of the game: left as it is, never judged damaged
  };
  struct Result {
    Outcome outcome = Outcome::damaged;
    /// What was wrong, for a message; empty when ok.
    std::string problem;
    /// The file's format version, when its envelope could be read.
    int version = 0;
  };

  static Result Read(std::string_view bytes, RunRecording& out);

  /// The front of a file, read without the checksum: enough to sort kept runs.
  struct Header {
    int version = 0;
    std::string stage;
    std::uint32_t seed = 0;
    int dailyDay = -1;
  };
  /// False when the bytes do not start like a recording of this or a newer
  /// version (a newer one gives only its version).
  static bool PeekHeader(std::string_view bytes, Header& out);
};

} // namespace velora
