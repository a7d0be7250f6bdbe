#pragma once
// A song played as it is made: its intro once, then its loop over and over, a
// block at a time. Each note is rendered when it starts (the notes a part repeats,
// a drum's hits, are kept for the next time), each bus runs through its effects
// as the song goes, and the loop's last notes ring on into its next round, as
// they would in a band: the loop point has no seam, and nothing holds more than
// the notes ringing now and the effects' short memories.
#include "content/audio/Song.h"
#include "engine/audio/SoundStream.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace content::synth {

class SongStream : public engine::SoundStream {
public:
  /// Notes kept for reuse, at most this many samples in all (4 MB).
  static constexpr std::size_t kKeptNoteSamples = std::size_t(1) << 20;

  /// From `fromFrame` of the song's timeline (notes begun before it are not heard).
  explicit SongStream(std::shared_ptr<const Song> song, std::size_t fromFrame = 0);
  ~SongStream() override;

  /// Interleaved stereo.
  void read(std::span<float> out) override;

  /// The loudest samples so far: each bus before its drive, and the mix before the
  /// master: what a song's levels are set from.
  struct Meter {
    std::vector<float> busBeforeDrive;
    float mix = 0.0f;
  };
  const Meter& meter() const { return meter_; }

private:
  struct Scheduled {
    std::size_t frame; // within the song
    int bus;           // -1: a duck trigger
    int track;
    std::size_t event;
  };
  struct Playing {
    std::shared_ptr<const std::vector<float>> sound;
    std::size_t start; // timeline frame of its first sample
    int bus;
    float left, right;
  };
  struct BusState;
  using NoteKey = std::tuple<int, int, float, float, float>; // bus, track, pitch, length, velocity

  /// Moves past a round's last note into the next round.
  void settle();
  /// The next note to start, and its frame on the timeline (far away when there is none).
  const Scheduled* next() const;
  std::size_t nextFrame() const;
  void startNote(const Scheduled& s, std::size_t at);
  std::shared_ptr<const std::vector<float>> noteSound(const Scheduled& s);
  void renderChunk(float* out, std::size_t frames);
  float duckDepth(std::size_t frame);

  std::shared_ptr<const Song> song_;
  std::vector<Scheduled> all_, body_; // the first round's notes; the loop's
  std::size_t introFrames_, loopFrames_;
  std::size_t round_ = 0, next_ = 0; // round 0 plays all_, later rounds body_
  std::size_t time_;                 // timeline frame of the next sample
  std::vector<Playing> playing_;
  std::vector<std::size_t> ducks_; // timeline frames of recent kicks
  std::size_t duckLength_;
  std::vector<std::unique_ptr<BusState>> buses_;
  std::vector<float> mix_;
  struct MasterState;
  std::unique_ptr<MasterState> master_;
  std::map<NoteKey, std::pair<std::shared_ptr<const std::vector<float>>, std::uint64_t>> kept_;
  std::size_t keptSamples_ = 0;
  std::uint64_t uses_ = 0;
  Meter meter_;
};

} // namespace content::synth
