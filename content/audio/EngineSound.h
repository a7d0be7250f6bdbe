#pragma once
// Engine loops, one per car family, made from the engine itself: each cylinder's
// exhaust pulse in firing order through the exhaust's resonances, with a little
// combustion roar and the unevenness of real firing from cycle to cycle. The loop
// holds whole engine cycles and is filtered round its own seam, so it repeats
// without a click; everything is a harmonic of the cycle, so the whole sound
// follows the source's pitch as the engine revs.
#include "content/audio/SoundBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content::synth {

struct EngineCharacter {
  struct Resonance {
    float hz;    /// at pitch 1
    float q;
    float level; /// [0, ...)
  };
  std::string family;
  /// Crank speed the loop is recorded at (pitch 1).
  float rpm = 3500.0f;
  /// Crank angle of each firing in the 720-degree cycle, in firing order.
  std::vector<float> firingDegrees;
  /// The exhaust bank each firing goes into (0 or 1).
  std::vector<int> banks;
  /// Fixed differences between the cylinders' strengths, [0, 1).
  float imbalance = 0.05f;
  /// Cycle-to-cycle differences of each pulse's strength and timing (of a firing interval).
  float jitterLevel = 0.06f;
  float jitterTiming = 0.01f;
  /// ms from the start of a pulse to its peak: shorter is sharper.
  float pulseMs = 0.4f;
  /// The exhaust's resonances for bank 0; bank 1's sit `bankDetune` times higher.
  std::vector<Resonance> exhaust;
  float bankDetune = 1.0f;
  /// The pulses themselves under `bodyHz`: the engine's thump.
  float body = 0.5f;
  float bodyHz = 250.0f;
  /// Combustion roar after each firing: level, band centre and width (Q).
  float roar = 0.1f;
  float roarHz = 1500.0f;
  float roarQ = 1.2f;
  /// A turbo's whistle (0 for none), Hz at pitch 1, and its level.
  float whistleHz = 0.0f;
  float whistleLevel = 0.0f;
  /// Saturation of the exhaust note: rasp.
  float drive = 1.2f;
  /// Everything above is rolled off; kept below what pitch `maxPitch` would fold over.
  float brightnessHz = 6000.0f;
  float maxPitch = 2.0f;
  double seconds = 2.0;
  std::uint64_t seed = 1;
};

/// The families the game has, in the order of the showroom.
const std::vector<std::string>& engineFamilies();
/// The character of a family; an unknown one logs a warning and gets "ae86"'s.
EngineCharacter engineCharacter(std::string_view family);
/// The loop, mono, peaking at 0.9.
SoundBuffer renderEngine(const EngineCharacter& engine, int sampleRate = SoundBuffer::kDefaultRate);
/// The loop's length in frames (whole engine cycles), known without making it.
std::size_t engineLoopFrames(const EngineCharacter& engine, int sampleRate = SoundBuffer::kDefaultRate);
/// Everything the loop is made from, in words: a changed character or synthesis
/// reads differently (bump the version in it when the synthesis changes).
std::string engineRecipe(const EngineCharacter& engine, int sampleRate = SoundBuffer::kDefaultRate);
/// Firings per second of an engine at pitch 1.
float firingHz(const EngineCharacter& engine);

} // namespace content::synth
