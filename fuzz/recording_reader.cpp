// A run recording read from any bytes: it is refused or read whole, never crashes,
// and a recording that was read writes back to bytes that read the same. The bytes
// are tried as they are and as a payload wrapped in a good envelope, so the fuzzer
// reaches past the checksum.
#include "FuzzSupport.h"
#include "records/ByteCoding.h"
#include "records/RecordingReader.h"
#include "records/RecordingWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

void check(std::string_view bytes) {
  using namespace velora;
  RunRecording run;
  const RecordingReader::Result r = RecordingReader::Read(bytes, run);
  RecordingReader::Header header;
  RecordingReader::PeekHeader(bytes, header);
  if (r.outcome != RecordingReader::Outcome::ok) {
    fuzz::require(!r.problem.empty());
    return;
  }
  fuzz::require(header.stage == run.stage && header.seed == run.seed && header.dailyDay == run.dailyDay);
  std::vector<GhostPose> poses;
  fuzz::require(DecodePoseTrack(run.poses, poses) && poses.size() == run.poses.count);
  FingerTrackReader finger(run.finger.bytes);
  FingerSample s;
  std::uint32_t frames = 0;
  while (finger.Next(s)) {
    fuzz::require(s.x <= kFingerSteps && (s.down || s.x == 0));
    ++frames;
  }
  fuzz::require(!finger.Failed() && frames == run.Frames());

  RunRecording again;
  fuzz::require(RecordingReader::Read(RecordingWriter::Write(run), again).outcome == RecordingReader::Outcome::ok);
  fuzz::require(again == run);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);

  // The same bytes as the payload of an envelope of the current version.
  std::string file(velora::RecordingWriter::kMagic, 4);
  velora::ByteWriter envelope(file);
  envelope.U16(velora::RunRecording::kFormatVersion);
  envelope.U32(static_cast<std::uint32_t>(size));
  envelope.U32(velora::Crc32(bytes));
  file.append(bytes);
  check(file);
  return 0;
}
