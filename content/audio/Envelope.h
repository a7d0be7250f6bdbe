#pragma once
// An ADSR envelope: a straight attack to 1, then exponential decay to the sustain
// level and exponential release to silence, each reaching its goal in about the
// time given. It starts and ends at 0, so a note made with it does not click.
namespace content::synth {

class Envelope {
public:
  /// Times in s (an attack under 1 ms is taken as 1 ms); sustain in [0, 1].
  Envelope(float attack, float decay, float sustain, float release, int sampleRate = 44100);
  /// A percussive one: attack, then decay straight to silence.
  static Envelope percussive(float attack, float decay, int sampleRate = 44100);

  void noteOn();
  void noteOff();
  float next();
  /// Released and silent.
  bool done() const { return stage_ == Stage::idle; }
  float level() const { return level_; }

private:
  enum class Stage { idle, attack, decay, sustain, release };
  Stage stage_ = Stage::idle;
  float level_ = 0.0f;
  float attackStep_;
  float decayCoef_, releaseCoef_;
  float sustain_;
};

} // namespace content::synth
