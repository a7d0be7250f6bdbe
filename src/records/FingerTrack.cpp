#include "records/FingerTrack.h"

namespace velora {

// The codes, a byte each unless said:
//   00aaabbb         two frames down, moved by a-4 then b-4 steps
//   01dddddd         one frame down, moved by d-32 steps
//   10nnnnnn         n+1 frames like the one before
//   110nnnnn n       (n << 8 | the next byte) + 65 frames like the one before
//   11100hhh l       one frame down at (hhh << 8 | l)
//   11101000         one frame up
// A track starts up. Moves and repeats of a down finger need it down before.
namespace {
constexpr int kShortRun = 64;
constexpr std::uint32_t kLongRun = 65 + 0x1FFF;
constexpr std::uint8_t kLift = 0xE8;

bool PairStep(int d) { return d >= -4 && d <= 3; }
bool SingleStep(int d) { return d >= -32 && d <= 31; }
} // namespace

void FingerTrackWriter::FlushRun() {
  while (_run > 0) {
    if (_run <= kShortRun) {
      Put(static_cast<std::uint8_t>(0x80 | (_run - 1)));
      _run = 0;
    } else {
      const std::uint32_t n = _run < kLongRun ? _run : kLongRun;
      const std::uint32_t coded = n - 65;
      Put(static_cast<std::uint8_t>(0xC0 | (coded >> 8)));
      Put(static_cast<std::uint8_t>(coded & 0xFF));
      _run -= n;
    }
  }
}

void FingerTrackWriter::FlushPending() {
  if (!_pending) return;
  Put(static_cast<std::uint8_t>(0x40 | (_pendingStep + 32)));
  _pending = false;
}

void FingerTrackWriter::Append(FingerSample s) {
  if (!s.down) s.x = 0;
  ++_track.frames;
  if (s == _last) {
    FlushPending();
    ++_run;
    return;
  }
  FlushRun();
  if (!s.down) {
    FlushPending();
    Put(kLift);
  } else if (_last.down && SingleStep(int(s.x) - int(_last.x))) {
    const int d = int(s.x) - int(_last.x);
    if (_pending && PairStep(_pendingStep) && PairStep(d)) {
      Put(static_cast<std::uint8_t>(((_pendingStep + 4) << 3) | (d + 4)));
      _pending = false;
    } else {
      FlushPending();
      _pending = true;
      _pendingStep = d;
    }
  } else {
    FlushPending();
    Put(static_cast<std::uint8_t>(0xE0 | (s.x >> 8)));
    Put(static_cast<std::uint8_t>(s.x & 0xFF));
  }
  _last = s;
}

void FingerTrackWriter::Finish() {
  FlushPending();
  FlushRun();
}

bool FingerTrackReader::Step(int step, FingerSample& out) {
  if (!_last.down) return Fail();
  const int x = int(_last.x) + step;
  if (x < 0 || x > kFingerSteps) return Fail();
  _last.x = static_cast<std::uint16_t>(x);
  out = _last;
  return true;
}

bool FingerTrackReader::Next(FingerSample& out) {
  if (_failed) return false;
  if (_queued) {
    _queued = false;
    return Step(_queuedStep, out);
  }
  if (_repeat > 0) {
    --_repeat;
    out = _last;
    return true;
  }
  if (_at >= _bytes.size()) return false;
  const auto b = static_cast<std::uint8_t>(_bytes[_at++]);
  if (b < 0x40) {
    _queued = true;
    _queuedStep = (b & 7) - 4;
    return Step((b >> 3) - 4, out);
  }
  if (b < 0x80) return Step((b & 0x3F) - 32, out);
  if (b < 0xC0) {
    _repeat = b & 0x3F; // this frame and n more
    out = _last;
    return true;
  }
  if (b < 0xE0) {
    if (_at >= _bytes.size()) return Fail();
    _repeat = ((static_cast<std::uint32_t>(b & 0x1F) << 8) | static_cast<std::uint8_t>(_bytes[_at++])) + 64;
    out = _last;
    return true;
  }
  if (b < 0xE8) {
    if (_at >= _bytes.size()) return Fail();
    const int x = ((b & 7) << 8) | static_cast<std::uint8_t>(_bytes[_at++]);
    if (x > kFingerSteps) return Fail();
    _last = {true, static_cast<std::uint16_t>(x)};
    out = _last;
    return true;
  }
  if (b == kLift) {
    _last = {};
    out = _last;
    return true;
  }
  return Fail();
}

} // namespace velora
