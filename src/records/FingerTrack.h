#pragma once
// The steering finger of a run, one sample a frame: down or up, and where it is
// across the screen in kFingerSteps steps, run-length coded. A held finger costs a
// byte per 64 frames, a gliding one a byte per frame or two; its height, which
// steers nothing, is not kept.
#include <cstdint>
#include <string>
#include <string_view>

namespace velora {

/// Steps across the screen's width a finger is held to (0 the left edge, this the right).
inline constexpr int kFingerSteps = 1024;

struct FingerSample {
  bool down = false;
  /// [0, kFingerSteps]; 0 while up.
  std::uint16_t x = 0;
  bool operator==(const FingerSample&) const = default;
};

/// The coded samples.
struct FingerTrack {
  std::string bytes;
  std::uint32_t frames = 0;
  bool operator==(const FingerTrack&) const = default;
};

/// Appends samples to a track. Allocates only when the track's bytes outgrow what
/// was reserved for them.
class FingerTrackWriter {
public:
  explicit FingerTrackWriter(FingerTrack& track) : _track(track) {}
  void Append(FingerSample sample);
  /// Writes out what is held back (a run, an unpaired step); call once at the end.
  void Finish();

private:
  void FlushRun();
  void FlushPending();
  void Put(std::uint8_t b) { _track.bytes.push_back(static_cast<char>(b)); }

  FingerTrack& _track;
  FingerSample _last;
  std::uint32_t _run = 0;
  bool _pending = false; // a single step waiting for a partner
  int _pendingStep = 0;
};

/// Reads the samples of a coded track in order, checking the coding as it goes.
class FingerTrackReader {
public:
  explicit FingerTrackReader(std::string_view bytes) : _bytes(bytes) {}
  /// The next frame's sample; false at the end of the bytes or on a bad code
  /// (Failed() tells them apart).
  bool Next(FingerSample& out);
  bool Failed() const { return _failed; }
  bool AtEnd() const { return _at == _bytes.size() && _repeat == 0 && !_queued; }

private:
  bool Fail() {
    _failed = true;
    return false;
  }
  bool Step(int step, FingerSample& out);

  std::string_view _bytes;
  std::size_t _at = 0;
  FingerSample _last;
  std::uint32_t _repeat = 0; // frames of _last still to give
  bool _queued = false;      // the second step of a pair
  int _queuedStep = 0;
  bool _failed = false;
};

} // namespace velora
