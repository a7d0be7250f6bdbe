// The recording file: what is written reads back the same, the finger comes back
// frame for frame, and a file that is damaged, cut short or made by a newer
// version is told apart and never read as a run.
#include "records/ByteCoding.h"
#include "records/RecordingReader.h"
#include "records/RecordingWriter.h"
#include "records/RecordingFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>


namespace {

using namespace velora;
using Outcome = RecordingReader::Outcome;
using testing_support::fixtureFinger;
using testing_support::fixtureRecording;

// Checks the recording format from its parts up to the whole file. Finger samples and poses go
// through their track writers and are decoded again, while whole recordings go through
// RecordingWriter and RecordingReader and are compared field for field with the shared fixture.
// This helper drains a finger track and expects the reader to stop at the end of the bytes without
// failing, so a track that breaks off early can't pass as a short one. The last test feeds the
// reader bad envelopes and payloads and checks the outcome of each.
std::vector<FingerSample> Decode(const FingerTrack& track) {
  std::vector<FingerSample> out;
  FingerTrackReader reader(track.bytes);
  FingerSample s;
  while (reader.Next(s)) out.push_back(s);
  EXPECT_FALSE(reader.Failed());
  EXPECT_TRUE(reader.AtEnd());
  return out;
}

/// A file of the fixture's envelope around another payload (its checksum made right).
std::string WithPayload(std::string_view payload, std::uint16_t version = RunRecording::kFormatVersion) {
  // The order is fixed: 4 bytes of magic, 2 of version, 4 of payload length and 4 of checksum, 14
  // in all, then the payload. With length and checksum right, a refusal must come from the version
  // or from the payload itself.
  std::string file(RecordingWriter::kMagic, 4);
  ByteWriter w(file);
  w.U16(version);
  w.U32(static_cast<std::uint32_t>(payload.size()));
  w.U32(Crc32(payload));
  file.append(payload);
  return file;
}

TEST(Recording, WhatIsWrittenReadsBackTheSame) {
  const RunRecording run = fixtureRecording();
  RunRecording read;
  const RecordingReader::Result r = RecordingReader::Read(RecordingWriter::Write(run), read);
  ASSERT_EQ(r.outcome, Outcome::ok) << r.problem;
  EXPECT_EQ(read, run);

  // The header alone, as the store sorts its files by it.
  RecordingReader::Header header;
  // Sixty bytes are less than the whole file, so the header must be readable without the full
  // payload or its checksum. The fixture's seed, 4,000,000,123, is above the largest signed 32-bit
  // value and would show a signed field.
  ASSERT_TRUE(RecordingReader::PeekHeader(RecordingWriter::Write(run).substr(0, 60), header));
  EXPECT_EQ(header.stage, "forest");
  EXPECT_EQ(header.seed, run.seed);
  EXPECT_EQ(header.dailyDay, 20'000);
}

TEST(Recording, TheFingerComesBackFrameForFrame) {
  const std::vector<FingerSample> got = Decode(fixtureRecording().finger);
  ASSERT_EQ(got.size(), 300u);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(got[i], fixtureFinger(i)) << "frame " << i;

  // Held for longer than the longest run code, and down from the first frame.
  FingerTrack long_;
  FingerTrackWriter w(long_);
  // 19,999 equal samples and one that differs must fit in under 10 bytes, which works only if
  // repeats are stored as runs, here more than one.
  for (int i = 0; i < 20'000; ++i) w.Append({true, static_cast<std::uint16_t>(i < 19'999 ? 3 : 4)});
  w.Finish();
  const std::vector<FingerSample> held = Decode(long_);
  ASSERT_EQ(held.size(), 20'000u);
  EXPECT_EQ(held.front(), (FingerSample{true, 3}));
  EXPECT_EQ(held.back(), (FingerSample{true, 4}));
  EXPECT_LT(long_.bytes.size(), 10u);
}

TEST(Recording, PosesComeBackToTheCentimetreAndAFewHundredthsOfADegree) {
  const RunRecording run = fixtureRecording();
  std::vector<GhostPose> poses;
  ASSERT_TRUE(DecodePoseTrack(run.poses, poses));
  ASSERT_EQ(poses.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_NEAR(poses[i].position.x, std::sin(i * 0.1f) * 20.0f, 0.006f) << i;
    EXPECT_NEAR(poses[i].position.z, i * 1.5f, 0.006f) << i;
    // Multiplying by the inverse leaves only the rotation error. A quaternion and its negative are
    // the same rotation, so a tiny error may be reported as nearly 360 degrees; the smaller of the
    // two angles is the real one.
    const float turn = glm::degrees(glm::angle(poses[i].rotation * glm::inverse(engine::math::euler(0.0f, float(i * 7 % 360), 0.0f))));
    EXPECT_LT(std::min(turn, 360.0f - turn), 0.05f) << i;
    EXPECT_NEAR(poses[i].distanceKm, i * 0.0015f, 1e-5f) << i;
    EXPECT_EQ(poses[i].score, i * 11) << i;
  }
}

TEST(Recording, AnHourOfABusyFingerIsWellUnderAMegabyte) {
  // A finger never still for an hour, the ghost's poses of a car at 40 m/s.
  RunRecording run = fixtureRecording(0);
  FingerTrackWriter finger(run.finger);
  PoseTrackWriter poses(run.poses);
  // 216,000 frames at 60 a second. The limit of 700,000 bytes leaves a little over 3 bytes a frame
  // for finger and poses together.
  const int frames = 60 * 3600;
  for (int i = 0; i < frames; ++i) {
    finger.Append({true, static_cast<std::uint16_t>(512 + 300 * std::sin(i * 0.05))});
    if (i % PoseTrack::kInterval == 0) {
      const float t = i / 60.0f;
      GhostPose p;
      p.position = engine::Vec3(100.0f * std::sin(t * 0.2f), 0.0f, 40.0f * t);
      p.rotation = engine::math::euler(0.0f, 30.0f * std::sin(t), 0.0f);
      p.distanceKm = 0.04f * t;
      p.score = static_cast<int>(50.0f * t);
      poses.Append(p);
    }
  }
  finger.Finish();
  const std::size_t bytes = RecordingWriter::Write(run).size();
  EXPECT_LT(bytes, 700'000u) << bytes;
}

TEST(Recording, DamagedCutOrForeignFilesAreDamagedAndNewerOnesNewer) {
  const std::string good = RecordingWriter::Write(fixtureRecording());
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  const std::string payload = good.substr(RecordingWriter::kEnvelopeBytes);
  // The version is judged before the length and checksum: the last row keeps the 14 envelope bytes
  // and 2 of its 5 payload bytes, yet must be newer and not damaged.
  struct Case {
    const char* what;
    std::string bytes;
    Outcome outcome;
  } cases[] = {
      {"empty", "", Outcome::damaged},
      {"another kind of file", "PNG\x0d\x0a\x1a\x0a this is not a run at all", Outcome::damaged},
      {"cut inside the envelope", good.substr(0, 9), Outcome::damaged},
      {"cut after the envelope", good.substr(0, RecordingWriter::kEnvelopeBytes), Outcome::damaged},
      {"cut in the middle", good.substr(0, good.size() / 2), Outcome::damaged},
      {"a byte short", good.substr(0, good.size() - 1), Outcome::damaged},
      {"bytes after its end", good + "x", Outcome::damaged},
      {"a flipped bit", flipped, Outcome::damaged},
      {"version 0", WithPayload(payload, 0), Outcome::damaged},
      {"a right checksum over a broken payload", WithPayload(payload.substr(0, payload.size() - 3)), Outcome::damaged},
      {"a right checksum over nonsense", WithPayload("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"), Outcome::damaged},
      {"a newer version", WithPayload("whatever a later game writes", 2), Outcome::newer},
      {"a newer version cut short", WithPayload("later", 9).substr(0, 16), Outcome::newer},
  };
  for (const Case& c : cases) {
    // Starts out filled, so the comparison with an empty recording proves that a failed read
    // clears what was there.
    RunRecording run = fixtureRecording();
    const RecordingReader::Result r = RecordingReader::Read(c.bytes, run);
    EXPECT_EQ(r.outcome, c.outcome) << c.what;
    EXPECT_FALSE(r.problem.empty()) << c.what;
    EXPECT_EQ(run, RunRecording{}) << c.what << ": nothing of it is read";
  }
}

} // namespace
