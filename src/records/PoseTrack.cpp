#include "records/PoseTrack.h"

#include "records/ByteCoding.h"

#include <cmath>

namespace velora {

namespace {
// The eight values of a sample: x, y, z in cm; yaw, pitch, roll in 65536ths of a
// turn; the distance in cm; the score in whole points.
constexpr int kValues = 8;
constexpr bool kAngle[kValues] = {false, false, false, true, true, true, false, false};
/// cm: 10,000 km, far beyond any road.
constexpr std::int64_t kMaxCentimetres = 1'000'000'000;
constexpr std::int64_t kMaxScore = 2'000'000'000;

std::int64_t Centimetres(float metres) {
  if (!std::isfinite(metres)) return 0;
  const double cm = std::round(double(metres) * 100.0);
  return static_cast<std::int64_t>(std::fmax(-double(kMaxCentimetres), std::fmin(double(kMaxCentimetres), cm)));
}
std::int64_t Turns(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  const double t = std::round(double(degrees) / 360.0 * 65536.0);
  return static_cast<std::int64_t>(std::fmod(std::fmod(t, 65536.0) + 65536.0, 65536.0));
}
/// An angle's miss taken the short way round.
std::int64_t Wrapped(std::int64_t d) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(d & 0xFFFF)); }
} // namespace

void PoseTrackWriter::Append(const GhostPose& p) {
  const engine::Vec3 e = engine::math::eulerAngles(p.rotation);
  const std::int64_t v[kValues] = {Centimetres(p.position.x), Centimetres(p.position.y), Centimetres(p.position.z),
                                   Turns(e.y),
                                   Turns(e.x),
                                   Turns(e.z),
                                   Centimetres(p.distanceKm * 1000.0f),
                                   std::max<std::int64_t>(-kMaxScore, std::min<std::int64_t>(kMaxScore, p.score))};
  ByteWriter out(_track.bytes);
  for (int i = 0; i < kValues; ++i) {
    std::int64_t guess = 0;
    if (_track.count >= 2) guess = 2 * _last[i] - _before[i];
    else if (_track.count == 1) guess = _last[i];
    const std::int64_t miss = kAngle[i] ? Wrapped(v[i] - guess) : v[i] - guess;
    out.Signed(miss);
    _before[i] = _last[i];
    _last[i] = v[i];
  }
  ++_track.count;
}

bool DecodePoseTrack(const PoseTrack& track, std::vector<GhostPose>& out) {
  out.clear();
  // Every sample takes at least one byte a value: a count the bytes cannot hold is refused before anything is made.
  if (track.count > track.bytes.size() / kValues) return false;
  out.reserve(track.count);
  ByteReader in(track.bytes);
  std::int64_t last[kValues]{}, before[kValues]{};
  for (std::uint32_t n = 0; n < track.count; ++n) {
    std::int64_t v[kValues];
    for (int i = 0; i < kValues; ++i) {
      std::int64_t guess = 0;
      if (n >= 2) guess = 2 * last[i] - before[i];
      else if (n == 1) guess = last[i];
      const std::int64_t miss = in.Signed();
      if (!in.Ok() || miss > 4 * kMaxCentimetres || miss < -4 * kMaxCentimetres) {
        out.clear();
        return false;
      }
      v[i] = kAngle[i] ? (guess + miss) & 0xFFFF : guess + miss;
      const std::int64_t limit = i == 7 ? kMaxScore : kMaxCentimetres;
      if (!kAngle[i] && (v[i] > limit || v[i] < -limit)) {
        out.clear();
        return false;
      }
      before[i] = last[i];
      last[i] = v[i];
    }
    GhostPose p;
    p.position = engine::Vec3(float(v[0]) / 100.0f, float(v[1]) / 100.0f, float(v[2]) / 100.0f);
    auto degrees = [](std::int64_t t) { return static_cast<float>(double(t) * 360.0 / 65536.0); };
    p.rotation = engine::math::euler(degrees(v[4]), degrees(v[3]), degrees(v[5]));
    p.distanceKm = static_cast<float>(double(v[6]) / 100000.0);
    p.score = static_cast<int>(v[7]);
    out.push_back(p);
  }
  if (!in.AtEnd()) {
    out.clear();
    return false;
  }
  return true;
}

} // namespace velora
