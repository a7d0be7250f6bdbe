#pragma once
// Sound made as it is played (music synthesised block by block): the frames of a
// timeline in order, from wherever it was opened. A looping clip's timeline is its
// intro and then its loop over and over, so a stream runs on for ever.
#include <span>

namespace engine {

class SoundStream {
public:
  virtual ~SoundStream() = default;
  /// Writes the next frames: whole frames, interleaved in the clip's channels, [-1, 1].
  virtual void read(std::span<float> out) = 0;
};

} // namespace engine
