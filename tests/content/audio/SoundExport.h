#pragma once
// Writes a sound to a WAV file in $VELORA_SOUND_DIR when that is set, so the
// sounds the tests measure can be listened to.
#include "content/audio/SoundBuffer.h"
#include "engine/audio/WavFile.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace synth_test {

inline void exportSound(const content::synth::SoundBuffer& s, const std::string& name) {
  const char* dir = std::getenv("VELORA_SOUND_DIR");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  engine::WavWriter w;
  std::string why;
  if (w.open(std::filesystem::path(dir) / (name + ".wav"), s.sampleRate(), s.channels(), why)) {
    w.write(s.samples().data(), s.frames());
    w.finish(why);
  }
}

} // namespace synth_test
