/*
 * Decodes a recording from bytes, trusting no value until it has been checked. Read goes through
 * the envelope (magic, version, length, checksum), then takes the payload's fields in their stored
 * order into a local recording, which replaces the caller's only when everything has passed. The
 * finger and pose tracks stay coded in the result but are decoded once here to prove them whole.
 * PeekHeader takes just the leading fields, for a quick look without the full check.
 */
#include "records/RecordingReader.h"

#include "records/ByteCoding.h"
#include "records/RecordingWriter.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace velora {

namespace {

using Outcome = RecordingReader::Outcome;

// Version 0 stands for a failure met before the version was read.
RecordingReader::Result Damaged(std::string problem, int version = 0) {
  return {Outcome::damaged, std::move(problem), version};
}

// Signed values arrive as 64 bits, so they are tested here before being narrowed to int.
bool Int32(std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

/// Reads the steering settings; false when a value is out of its range.
bool ReadSteering(ByteReader& in, SteeringSetup& s) {
  // The reads must follow the stored order. A failed read yields zero and keeps the reader failed,
  // so one Ok test covers all three, and `s` is written only on success.
  const std::int64_t mode = in.Signed(), sensitivity = in.Signed();
  const std::uint8_t inverted = in.Byte();
  if (!in.Ok() || !Int32(mode) || !Int32(sensitivity) || inverted > 1) return false;
  s = {static_cast<std::int32_t>(mode), static_cast<std::int32_t>(sensitivity), inverted == 1};
  return true;
}

} // namespace

RecordingReader::Result RecordingReader::Read(std::string_view bytes, RunRecording& out) {
  // Cleared first, so a caller finds an empty recording after any refusal.
  out = RunRecording{};
  if (bytes.size() < RecordingWriter::kEnvelopeBytes || bytes.substr(0, 4) != std::string_view(RecordingWriter::kMagic, 4))
    return Damaged("not a recording");
  ByteReader envelope(bytes.substr(4, RecordingWriter::kEnvelopeBytes - 4));
  const int version = envelope.U16();
  const std::uint32_t length = envelope.U32();
  const std::uint32_t crc = envelope.U32();
  // Decided before the length and checksum are judged, so a newer format is reported as newer
  // rather than as damaged.
  if (version > RunRecording::kFormatVersion)
    return {Outcome::newer, "made by a newer version of the game (format " + std::to_string(version) + ")", version};
  if (version < 1) return Damaged("format version " + std::to_string(version) + " is unknown", version);
  const std::string_view payload = bytes.substr(RecordingWriter::kEnvelopeBytes);
  if (length > RecordingWriter::kMaxPayload) return Damaged("its length is out of range", version);
  // Together with the next test this makes the payload exactly `length` bytes, and the checksum is
  // then taken over all of it.
  if (payload.size() < length) return Damaged("cut short", version);
  if (payload.size() > length) return Damaged("bytes follow its end", version);
  if (Crc32(payload) != crc) return Damaged("its checksum does not match", version);

  ByteReader in(payload);
  RunRecording r;
  auto bad = [&](const char* what) { return Damaged(std::string("its ") + what + " is out of range", version); };

  r.stage = std::string(in.Bytes(RunRecording::kMaxNameLength));
  const std::uint64_t seed = in.Varint();
  r.car = std::string(in.Bytes(RunRecording::kMaxNameLength));
  const std::uint64_t colour = in.Varint();
  const std::uint8_t pilot = in.Byte();
  const std::int64_t daily = in.Signed(), recordedAt = in.Signed();
  const std::int64_t coins = in.Signed(), highScore = in.Signed();
  const float difficulty = in.F32();
  // Tested before the ranges, because failed reads return zeros that could pass them. A name over
  // kMaxNameLength also ends here, since Bytes fails on it.
  if (!in.Ok()) return Damaged("its header is cut short", version);
  if (!IsRecordingName(r.stage)) return bad("stage");
  if (!IsRecordingName(r.car)) return bad("car");
  if (seed > 0xFFFFFFFFu) return bad("seed");
  if (colour > 255) return bad("colour");
  if (pilot > 2) return bad("driver");
  if (daily < -1 || daily > 10'000'000) return bad("day");
  if (recordedAt < 0 || recordedAt > 1'000'000'000'000) return bad("time");
  if (!Int32(coins) || !Int32(highScore)) return bad("coins or high score");
  // The finite test is needed because NaN compares false with both bounds and would slip through.
  if (!std::isfinite(difficulty) || difficulty < 0.0f || difficulty > 100.0f) return bad("grip loss");
  r.seed = static_cast<std::uint32_t>(seed);
  r.colour = static_cast<int>(colour);
  r.pilot = static_cast<RecordedPilot>(pilot);
  r.dailyDay = static_cast<int>(daily);
  r.recordedAt = recordedAt;
  r.start = {static_cast<int>(coins), static_cast<int>(highScore), difficulty};
  if (!ReadSteering(in, r.steering)) return bad("steering settings");

  const std::uint64_t frames = in.Varint();
  // The count is bounded before it sizes the next read; 100 frames allow at most 202 bytes of
  // finger track.
  if (!in.Ok() || frames > RunRecording::kMaxFrames) return bad("frame count");
  // The costliest code takes two bytes a frame.
  r.finger.bytes = std::string(in.Bytes(static_cast<std::size_t>(2 * frames + 2)));
  if (!in.Ok()) return bad("finger track");
  r.finger.frames = static_cast<std::uint32_t>(frames);
  {
    FingerTrackReader finger(r.finger.bytes);
    FingerSample s;
    // The track's size does not tell its frame count, as one two-byte code can stand for up to
    // 8256 frames. Only decoding it through shows whether it matches the stored count.
    std::uint64_t n = 0;
    while (finger.Next(s)) ++n;
    if (finger.Failed() || n != frames || !finger.AtEnd()) return Damaged("its finger track is broken", version);
  }

  const std::uint64_t events = in.Varint();
  // An event takes at least two bytes, its frame gap and its kind, so 10 bytes left can hold no
  // more than 5. Checking this first keeps a damaged count from reserving a huge list.
  if (!in.Ok() || events > RunRecording::kMaxEvents || events > in.Left() / 2) return bad("event count");
  r.events.reserve(static_cast<std::size_t>(events));
  std::uint64_t at = 0;
  for (std::uint64_t i = 0; i < events; ++i) {
    RunEvent e;
    // Each event stores the gap from the one before: gaps of 10, 0 and 5 mean frames 10, 10 and
    // 15.
    at += in.Varint();
    const std::uint8_t kind = in.Byte();
    // With no frames at all, an event at frame 0 is still accepted.
    if (!in.Ok() || at >= std::max<std::uint64_t>(frames, 1)) return bad("event's frame");
    e.frame = static_cast<std::uint32_t>(at);
    if (kind == static_cast<std::uint8_t>(RunEventKind::timeScale)) {
      e.kind = RunEventKind::timeScale;
      e.timeScale = in.F32();
      if (!in.Ok() || !std::isfinite(e.timeScale) || e.timeScale < 0.0f || e.timeScale > 100.0f) return bad("time scale");
    } else if (kind == static_cast<std::uint8_t>(RunEventKind::continueRun)) {
      e.kind = RunEventKind::continueRun;
    } else if (kind == static_cast<std::uint8_t>(RunEventKind::steering)) {
      e.kind = RunEventKind::steering;
      if (!ReadSteering(in, e.steering)) return bad("steering settings");
    } else {
      // An unknown kind has to stop the reading, because the size of its data, and so the start of
      // the next event, is unknown.
      return bad("event");
    }
    r.events.push_back(e);
  }

  // The interval must match the built-in one, as a PoseTrack has no field to carry another. The
  // count is held to what the frames could produce: 600 frames allow 600 * 20 / 6 + 2 = 2002
  // samples.
  const std::uint64_t poses = in.Varint(), interval = in.Varint();
  if (!in.Ok() || interval != PoseTrack::kInterval) return bad("pose interval");
  // At most 20 physics steps a frame.
  if (poses > frames * 20 / PoseTrack::kInterval + 2) return bad("pose count");
  r.poses.count = static_cast<std::uint32_t>(poses);
  r.poses.bytes = std::string(in.Bytes(RecordingWriter::kMaxPayload));
  if (!in.Ok()) return bad("pose track");
  {
    // The decoded poses are dropped; the decoding only proves that the bytes hold exactly the
    // stored number of samples within range.
    std::vector<GhostPose> decoded;
    if (!DecodePoseTrack(r.poses, decoded)) return Damaged("its pose track is broken", version);
  }

  const std::uint8_t hasResult = in.Byte();
  if (!in.Ok() || hasResult > 1) return bad("result");
  if (hasResult) {
    RunResult s;
    s.stage = std::string(in.Bytes(RunRecording::kMaxNameLength));
    const std::int64_t score = in.Signed(), earned = in.Signed(), total = in.Signed(), best = in.Signed();
    s.distanceKm = in.F32();
    s.durationS = in.F32();
    const std::uint8_t end = in.Byte(), hasDrift = in.Byte();
    // The drift's eight bytes are present even when hasDrift is 0, so they are read regardless to
    // stay in step, and must be finite either way.
    const double drift = in.F64();
    const std::uint8_t doubled = in.Byte();
    if (!in.Ok()) return Damaged("its result is cut short", version);
    if (!IsRecordingName(s.stage) || !Int32(score) || !Int32(earned) || !Int32(total) || !Int32(best) || end > 3 ||
        hasDrift > 1 || doubled > 1 || !std::isfinite(s.distanceKm) || s.distanceKm < 0.0f ||
        !std::isfinite(s.durationS) || s.durationS < 0.0f || !std::isfinite(drift))
      return bad("result");
    s.score = static_cast<int>(score);
    s.coinsEarned = static_cast<int>(earned);
    s.coinTotal = static_cast<int>(total);
    s.highScore = static_cast<int>(best);
    s.end = static_cast<RunEnd>(end);
    if (hasDrift) s.curveDriftDeg = drift;
    s.coinsDoubled = doubled == 1;
    r.result = std::move(s);
  }
  if (!in.AtEnd()) return Damaged("bytes follow its contents", version);
  // The only place that fills the caller's recording, after the last check.
  out = std::move(r);
  return {Outcome::ok, {}, version};
}

// Neither the length nor the checksum is checked, so true does not mean that Read will succeed.
// The bytes may stop after the leading fields. On false, `out` may be partly filled and should not
// be used.
bool RecordingReader::PeekHeader(std::string_view bytes, Header& out) {
  out = Header{};
  if (bytes.size() < RecordingWriter::kEnvelopeBytes || bytes.substr(0, 4) != std::string_view(RecordingWriter::kMagic, 4))
    return false;
  ByteReader envelope(bytes.substr(4, 2));
  out.version = envelope.U16();
  // For a newer format only the version is given, since its header may be laid out differently.
  if (out.version > RunRecording::kFormatVersion) return true;
  if (out.version < 1) return false;
  ByteReader in(bytes.substr(RecordingWriter::kEnvelopeBytes));
  out.stage = std::string(in.Bytes(RunRecording::kMaxNameLength));
  const std::uint64_t seed = in.Varint();
  // The skipped fields vary in length, so they have to be read to reach the day behind them.
  in.Bytes(RunRecording::kMaxNameLength); // the car
  in.Varint();                            // its colour
  in.Byte();                              // the driver
  const std::int64_t daily = in.Signed();
  if (!in.Ok() || seed > 0xFFFFFFFFu || daily < -1 || daily > 10'000'000) return false;
  out.seed = static_cast<std::uint32_t>(seed);
  out.dailyDay = static_cast<int>(daily);
  return true;
}

} // namespace velora
