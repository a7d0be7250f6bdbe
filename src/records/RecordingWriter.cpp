/*
 * Encodes a recording field by field into a payload string, then puts the envelope before it,
 * because the length and checksum it holds are known only once the payload is complete. No field
 * is labelled in the bytes, so the order of the calls and the encoding of each are the format
 * itself.
 */
#include "records/RecordingWriter.h"

#include "records/ByteCoding.h"

namespace velora {

std::string RecordingWriter::Write(const RunRecording& r) {
  std::string payload;
  payload.reserve(64 + r.finger.bytes.size() + r.poses.bytes.size() + r.events.size() * 6);
  ByteWriter w(payload);
  w.Text(r.stage);
  w.Varint(r.seed);
  w.Text(r.car);
  // A negative colour is stored as 0; cast straight to unsigned, -1 would become a huge number.
  w.Varint(static_cast<std::uint64_t>(r.colour < 0 ? 0 : r.colour));
  w.Byte(static_cast<std::uint8_t>(r.pilot));
  w.Signed(r.dailyDay);
  w.Signed(r.recordedAt);
  w.Signed(r.start.coins);
  w.Signed(r.start.highScore);
  w.F32(r.start.difficultyScaling);
  w.Signed(r.steering.inputMode);
  w.Signed(r.steering.sensitivity);
  w.Byte(r.steering.inverted ? 1 : 0);

  w.Varint(r.finger.frames);
  w.Bytes(r.finger.bytes);

  w.Varint(r.events.size());
  std::uint32_t at = 0;
  for (const RunEvent& e : r.events) {
    // Each event stores its distance from the one before: frames 10, 10, 250 are written as 10, 0,
    // 240. The subtraction is unsigned, so the events must be in frame order or it wraps.
    w.Varint(e.frame - at);
    at = e.frame;
    w.Byte(static_cast<std::uint8_t>(e.kind));
    if (e.kind == RunEventKind::timeScale) {
      w.F32(e.timeScale);
    } else if (e.kind == RunEventKind::steering) {
      w.Signed(e.steering.inputMode);
      w.Signed(e.steering.sensitivity);
      w.Byte(e.steering.inverted ? 1 : 0);
    }
  }

  w.Varint(r.poses.count);
  w.Varint(PoseTrack::kInterval);
  w.Bytes(r.poses.bytes);

  w.Byte(r.result ? 1 : 0);
  if (const auto& s = r.result) {
    w.Text(s->stage);
    w.Signed(s->score);
    w.Signed(s->coinsEarned);
    w.Signed(s->coinTotal);
    w.Signed(s->highScore);
    w.F32(s->distanceKm);
    w.F32(s->durationS);
    w.Byte(static_cast<std::uint8_t>(s->end));
    w.Byte(s->curveDriftDeg ? 1 : 0);
    // Written even when there is no drift, as 0.0; the byte before it tells a missing value from a
    // measured zero.
    w.F64(s->curveDriftDeg.value_or(0.0));
    w.Byte(s->coinsDoubled ? 1 : 0);
  }

  std::string file;
  file.reserve(kEnvelopeBytes + payload.size());
  file.append(kMagic, sizeof kMagic);
  ByteWriter envelope(file);
  envelope.U16(RunRecording::kFormatVersion);
  envelope.U32(static_cast<std::uint32_t>(payload.size()));
  // The checksum covers the payload alone, not the envelope's own 14 bytes (4 + 2 + 4 + 4).
  envelope.U32(Crc32(payload));
  file += payload;
  return file;
}

} // namespace velora
