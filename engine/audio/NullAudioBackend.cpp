/*
 * Turns each step's elapsed seconds into a whole number of output frames, has the mixer fill a
 * reused block with them, and passes that block to the peak meter, the WAV writer and the
 * in-memory copy. Unless one of the last two is wanted nothing is mixed, and the running time and
 * frame count stand still.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioBackend::NullAudioBackend(int sampleRate) : mixer_(sampleRate, Mixer::Making::now) {}

NullAudioBackend::~NullAudioBackend() {
  if (!wav_.isOpen()) return;
  std::string why;
  if (!wav_.finish(why)) log::error("Audio: " + why);
}

bool NullAudioBackend::recordToWav(const std::filesystem::path& path, std::string& error) {
  return wav_.open(path, sampleRate(), 2, error);
}

bool NullAudioBackend::finishWav(std::string& error) { return wav_.finish(error); }

void NullAudioBackend::mix(std::span<const Voice> voices, float masterVolume, float seconds) {
  if (!mixing()) {
    mixedLastFrame_ = false;
    return;
  }
  // Voices moved on unheard since the last mix: take them up where they are now.
  if (!mixedLastFrame_) mixer_.resync();
  mixedLastFrame_ = true;
  if (!(seconds > 0.0f)) return;
  // Whole output frames up to the real time reached, so rounding never drifts.
  seconds_ += seconds;
  // Steps of 0.125 s at 44100 Hz reach 5512.5 and then 11025 frames, so the first block has 5513
  // frames and the second 5512.
  auto target = static_cast<std::uint64_t>(std::llround(seconds_ * sampleRate()));
  if (target <= frames_) return;
  const auto n = static_cast<std::size_t>(target - frames_);
  block_.resize(n * 2);
  mixer_.mix(voices, masterVolume, block_);
  for (float s : block_) peak_ = std::max(peak_, std::fabs(s));
  if (wav_.isOpen() && !wav_.write(block_.data(), n)) {
    std::string why;
    wav_.finish(why);
    log::error("Audio: the WAV file could not be written on (" + why + "); the mix is no longer recorded");
  }
  if (keep_) kept_.insert(kept_.end(), block_.begin(), block_.end());
  frames_ = target;
}

} // namespace engine
