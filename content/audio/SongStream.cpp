/*
 * Plays a Song by walking its notes in time order and mixing them in small chunks. The constructor
 * flattens all buses into two sorted lists, one for the first pass and one for the repeating part,
 * and creates the effects. read splits a request into chunks; for each, renderChunk starts the due
 * notes, adds the ringing ones into their buses, then runs effects and master frame by frame.
 * time_, the round and the effect memories carry over between calls, so output is produced
 * strictly in order.
 */
#include "content/audio/SongStream.h"

#include "content/audio/Filter.h"
#include "content/audio/StreamEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace content::synth {
namespace {

constexpr std::size_t kChunkFrames = 512;
// Returned by nextFrame when no note is left; it lies beyond any chunk, so the start loop ends.
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
constexpr float kMasterHighpassHz = 28.0f;
constexpr float kMasterDrive = 1.3f;

Filter makeFilter(FilterMode mode, float hz, int rate) {
  Filter f(mode, rate);
  f.setCutoff(hz);
  f.setResonance(0.70710678f);
  return f;
}

} // namespace

/// A bus as the song goes: its sound this chunk and its effects' memories.
struct SongStream::BusState {
  BusEffects fx;
  std::vector<Filter> highpass, lowpass; // one a channel, when used
  std::optional<StereoDelay> delay;
  std::optional<StereoReverb> reverb;
  std::vector<float> sound; // this chunk, interleaved stereo
  // Scales the drive so that a sample at drivePeak leaves at drivePeak, while quieter ones are
  // lifted: with drive 2, half the peak comes out at about 0.79 of it.
  float driveNorm = 1.0f;

  BusState(const BusEffects& effects, int rate, double stepSeconds) : fx(effects) {
    if (fx.highpassHz > 0.0f)
      highpass = {makeFilter(FilterMode::highpass, fx.highpassHz, rate), makeFilter(FilterMode::highpass, fx.highpassHz, rate)};
    if (fx.lowpassHz > 0.0f)
      lowpass = {makeFilter(FilterMode::lowpass, fx.lowpassHz, rate), makeFilter(FilterMode::lowpass, fx.lowpassHz, rate)};
    if (fx.delay > 0.0f) {
      DelaySettings d;
      // Three steps at 120 bpm and 4 steps a beat make 3 * 0.125 = 0.375 s.
      d.seconds = fx.delaySteps * stepSeconds;
      d.feedback = fx.delayFeedback;
      d.wet = fx.delay;
      delay.emplace(rate, d);
    }
    if (fx.reverb > 0.0f) {
      ReverbSettings r = fx.room;
      // The bus's send level replaces whatever wet the room settings carry.
      r.wet = fx.reverb;
      reverb.emplace(rate, r);
    }
    if (fx.drive > 0.0f) driveNorm = 1.0f / std::tanh(fx.drive);
    sound.resize(2 * kChunkFrames);
  }
};

// A mix sample at mixPeak_ leaves at exactly peak_, as norm undoes the tanh there. A louder one
// can pass peak_, up to peak * norm, so the measured level has to match the song.
struct SongStream::MasterState {
  Filter highpass[2];
  float gain, peak, norm;
  MasterState(const Song& s, int rate)
      : highpass{makeFilter(FilterMode::highpass, kMasterHighpassHz, rate),
                 makeFilter(FilterMode::highpass, kMasterHighpassHz, rate)},
        gain(1.0f / s.mixPeak_), peak(s.peak_), norm(1.0f / std::tanh(kMasterDrive)) {}
};

// The initialisers read song_, not the parameter, which has already been moved from; this relies
// on song_ being declared before the frame counts.
SongStream::SongStream(std::shared_ptr<const Song> song, std::size_t fromFrame)
    : song_(std::move(song)), introFrames_(song_->introFrames()), loopFrames_(song_->frames()), time_(fromFrame) {
  const Song& s = *song_;
  const int introSteps = s.introSteps();
  for (std::size_t b = 0; b < s.buses_.size(); ++b) {
    const StepSequencer& seq = s.buses_[b].seq;
    for (int t = 0; t < seq.trackCount(); ++t) {
      if (!seq.instrument(t)) continue;
      const auto& events = seq.events(t);
      for (std::size_t e = 0; e < events.size(); ++e) {
        Scheduled n{seq.noteFrame(events[e].step), static_cast<int>(b), t, e};
        all_.push_back(n);
        // The step decides, not the frame: a note on the first step after the intro belongs to the
        // loop and is in both lists.
        if (events[e].step >= introSteps) body_.push_back(n);
      }
    }
  }
  if (!s.buses_.empty()) {
    // The buses share tempo, step count and swing, so the first one's grid can time the kicks of
    // any of them.
    const StepSequencer& grid = s.buses_.front().seq;
    for (int step : s.duckAt_) {
      Scheduled kick{grid.noteFrame(step), -1, 0, 0};
      all_.push_back(kick);
      if (step >= introSteps) body_.push_back(kick);
    }
  }
  auto byFrame = [](const Scheduled& a, const Scheduled& b) { return a.frame < b.frame; };
  std::stable_sort(all_.begin(), all_.end(), byFrame);
  std::stable_sort(body_.begin(), body_.end(), byFrame);

  const int rate = s.sampleRate();
  const double stepSeconds = 60.0 / s.bpm_ / s.stepsPerBeat_;
  // Nine tenths of a beat: at 120 bpm and a rate of 44100, 19845 frames.
  duckLength_ = static_cast<std::size_t>(0.9 * 60.0 / s.bpm_ * rate);
  for (const auto& bus : s.buses_) buses_.push_back(std::make_unique<BusState>(bus.fx, rate, stepSeconds));
  master_ = std::make_unique<MasterState>(s, rate);
  meter_.busBeforeDrive.assign(buses_.size(), 0.0f);
  mix_.resize(2 * kChunkFrames);
  settle();
  // Opened part way in: the notes before that point are passed over.
  for (; nextFrame() < fromFrame; settle()) ++next_;
}

SongStream::~SongStream() = default;

// Must follow every change of next_. Afterwards next_ points at a note, or none remain; the check
// for an empty body_ keeps a song with no loop notes from spinning here for ever.
void SongStream::settle() {
  if (round_ == 0 && next_ >= all_.size()) {
    round_ = 1;
    next_ = 0;
  }
  while (round_ > 0 && !body_.empty() && next_ >= body_.size()) {
    ++round_;
    next_ = 0;
  }
}

const SongStream::Scheduled* SongStream::next() const {
  if (round_ == 0) return next_ < all_.size() ? &all_[next_] : nullptr;
  return next_ < body_.size() ? &body_[next_] : nullptr;
}

std::size_t SongStream::nextFrame() const {
  const Scheduled* s = next();
  if (!s) return kNever;
  // loopFrames_ is the whole song's length. With an intro of 100 frames and a song of 500, a body
  // note at 100 plays at 100, then 500, then 900.
  return round_ == 0 ? s->frame : s->frame + round_ * (loopFrames_ - introFrames_);
}

std::shared_ptr<const std::vector<float>> SongStream::noteSound(const Scheduled& s) {
  const StepSequencer& seq = song_->buses_[static_cast<std::size_t>(s.bus)].seq;
  const StepSequencer::Event& e = seq.events(s.track)[s.event];
  // The step is not part of the key, so a sound is reused wherever the same track repeats pitch,
  // length and velocity exactly.
  const NoteKey key{s.bus, s.track, e.note, e.length, e.velocity};
  if (auto found = kept_.find(key); found != kept_.end()) {
    found->second.second = ++uses_;
    return found->second.first;
  }
  SoundBuffer rendered = seq.instrument(s.track)(seq.noteEvent(e));
  std::vector<float> mono(rendered.frames());
  for (std::size_t i = 0; i < mono.size(); ++i)
    mono[i] = rendered.channels() == 1 ? rendered.at(i) : 0.5f * (rendered.at(i, 0) + rendered.at(i, 1));
  auto sound = std::make_shared<const std::vector<float>>(std::move(mono));
  // A sound over a quarter of the budget is played but not kept, so one long note cannot push out
  // the rest. The newest entry has the highest use count and fits the budget alone, so it survives
  // the eviction below.
  if (sound->size() <= kKeptNoteSamples / 4) {
    kept_.emplace(key, std::make_pair(sound, ++uses_));
    keptSamples_ += sound->size();
    while (keptSamples_ > kKeptNoteSamples) {
      auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                     [](const auto& a, const auto& b) { return a.second.second < b.second.second; });
      keptSamples_ -= oldest->second.first->size();
      // This drops only the cache's share; a note still ringing holds its own.
      kept_.erase(oldest);
    }
  }
  return sound;
}

void SongStream::startNote(const Scheduled& s, std::size_t at) {
  const StepSequencer& seq = song_->buses_[static_cast<std::size_t>(s.bus)].seq;
  // Constant-power pan, as the sequencer mixes a track.
  const float a = (std::clamp(seq.pan(s.track), -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  // Pan -1 gives a = 0, all left; 0 gives a quarter of pi, about 0.707 on each side; 1 gives all
  // right.
  const float gain = seq.gain(s.track);
  playing_.push_back({noteSound(s), at, s.bus, gain * std::cos(a), gain * std::sin(a)});
}

float SongStream::duckDepth(std::size_t frame) {
  float depth = 0.0f;
  for (std::size_t at : ducks_) {
    // frame < at is tested first because the subtraction is unsigned; kicks later in the current
    // chunk are already listed.
    if (frame < at || frame - at >= duckLength_) continue;
    const std::size_t k = frame - at;
    const float u = static_cast<float>(k) / static_cast<float>(duckLength_);
    const float attack = std::min(1.0f, static_cast<float>(k) / 200.0f);
    // Rises over 200 frames, then falls as a square: halfway through, the depth is 0.25.
    // Overlapping kicks take the deeper dip instead of adding up.
    depth = std::max(depth, attack * (1.0f - u) * (1.0f - u));
  }
  return depth;
}

// m must not exceed kChunkFrames, the size of the bus buffers; read sees to that.
void SongStream::renderChunk(float* out, std::size_t m) {
  const std::size_t t0 = time_, t1 = time_ + m;
  // The notes and kicks that start in this chunk.
  for (std::size_t at = nextFrame(); at < t1; at = nextFrame()) {
    const Scheduled& s = *next();
    if (s.bus < 0) ducks_.push_back(at);
    else startNote(s, at);
    ++next_;
    // Settling after each note lets a new round begin within the same chunk.
    settle();
  }
  std::erase_if(ducks_, [&](std::size_t at) { return at + duckLength_ <= t0; });

  for (auto& bus : buses_) std::fill(bus->sound.begin(), bus->sound.begin() + static_cast<long>(2 * m), 0.0f);
  for (const Playing& p : playing_) {
    const std::vector<float>& s = *p.sound;
    // Only the overlap of note and chunk is mixed: for a chunk from 512 to 1024, a note starting
    // at 700 writes its first sample at offset 188. Notes from the last round keep ringing here.
    const std::size_t from = std::max(t0, p.start), to = std::min(t1, p.start + s.size());
    float* bus = buses_[static_cast<std::size_t>(p.bus)]->sound.data();
    for (std::size_t j = from; j < to; ++j) {
      const float x = s[j - p.start];
      bus[2 * (j - t0)] += x * p.left;
      bus[2 * (j - t0) + 1] += x * p.right;
    }
  }
  std::erase_if(playing_, [&](const Playing& p) { return p.start + p.sound->size() <= t1; });

  MasterState& master = *master_;
  for (std::size_t k = 0; k < m; ++k) {
    const float duck = duckDepth(t0 + k);
    float mixL = 0.0f, mixR = 0.0f;
    for (std::size_t b = 0; b < buses_.size(); ++b) {
      BusState& bus = *buses_[b];
      float l = bus.sound[2 * k], r = bus.sound[2 * k + 1];
      if (!bus.highpass.empty()) {
        l = bus.highpass[0].process(l);
        r = bus.highpass[1].process(r);
      }
      if (!bus.lowpass.empty()) {
        l = bus.lowpass[0].process(l);
        r = bus.lowpass[1].process(r);
      }
      // Taken after the filters and before the drive, the point that drivePeak describes.
      meter_.busBeforeDrive[b] = std::max({meter_.busBeforeDrive[b], std::fabs(l), std::fabs(r)});
      if (bus.fx.drive > 0.0f) {
        // drivePeak divides here, so it must not be zero on a bus with drive.
        const float p = bus.fx.drivePeak;
        l = p * std::tanh(bus.fx.drive * l / p) * bus.driveNorm;
        r = p * std::tanh(bus.fx.drive * r / p) * bus.driveNorm;
      }
      if (bus.fx.duck > 0.0f) {
        // Ducking comes before echo and room, so their tails ring on through the dip. With duck
        // 0.8 and depth 0.25, the gain is 0.8.
        const float g = 1.0f - bus.fx.duck * duck;
        l *= g;
        r *= g;
      }
      if (bus.delay) bus.delay->process(l, r);
      if (bus.reverb) bus.reverb->process(l, r);
      mixL += l * bus.fx.gain;
      mixR += r * bus.fx.gain;
    }
    // Master: no rumble, the peaks rounded off a little, then to the level asked for.
    mixL = master.highpass[0].process(mixL);
    mixR = master.highpass[1].process(mixR);
    // Measured after the high-pass and before the gain, as the figure that setLevels expects for
    // mixPeak.
    meter_.mix = std::max({meter_.mix, std::fabs(mixL), std::fabs(mixR)});
    out[2 * k] = master.peak * std::tanh(kMasterDrive * mixL * master.gain) * master.norm;
    out[2 * k + 1] = master.peak * std::tanh(kMasterDrive * mixR * master.gain) * master.norm;
  }
  time_ = t1;
}

void SongStream::read(std::span<float> out) {
  // An odd last sample in out is left untouched.
  const std::size_t frames = out.size() / 2;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t m = std::min(kChunkFrames, frames - done);
    renderChunk(out.data() + 2 * done, m);
    done += m;
  }
}

} // namespace content::synth
