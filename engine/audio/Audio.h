#pragma once
// The audio service, a world module: owns the back end, the voices of every
// enabled AudioSource and the master volume. Added on purpose at start-up
// (`world.addModule(std::make_unique<engine::Audio>(world, backend))`); scenes
// and tests that play sound without the program add one themselves.
//
// Once a frame, in the rendering phase, it takes each source's volume, pitch and
// (for spatial sources) place relative to the listener, hands the voices to the
// back end, then moves every playing voice on by the frame's real (unscaled) time
// times its pitch, as a sound device would: a paused game (time scale 0) keeps
// its music going. A non-looping voice that reaches its end stops.
#include "engine/audio/AudioBackend.h"
#include "engine/core/WorldModule.h"

#include <future>
#include <memory>
#include <vector>

namespace engine {

class World;
class AudioSource;
class AudioListener;

class Audio : public WorldModule {
public:
  /// With the null back end (silent).
  explicit Audio(World& world);
  /// Null: the null back end.
  Audio(World& world, std::unique_ptr<AudioBackend> backend);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Null: the null back end. Voices carry on from where they are.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  /// A back end still being opened elsewhere (a sound device takes a while): the
  /// game plays on silently, its voices keeping time, and the back end takes over
  /// in the first frame after it is ready.
  void setBackendWhenReady(std::future<std::unique_ptr<AudioBackend>> backend);
  AudioBackend& backend() const { return *backend_; }

  /// [0, 1]; scales everything heard.
  float masterVolume() const { return master_; }
  void setMasterVolume(float volume);

  /// The first enabled listener, or null (spatial sources then play as 2D).
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
  /// Voices playing now (sources' own clips and their one-shots).
  int playingVoiceCount() const;
  /// A clip that must sound the moment it is played (a one-shot): the back end may
  /// make it ahead (see AudioBackend::prepare); remembered for a back end set later.
  void prepare(const AudioClipPtr& clip);

  void render() override;

  // Used by the components while they are enabled.
  void add(AudioListener& listener) { listeners_.push_back(&listener); }
  void remove(AudioListener& listener);
  /// A voice slot for a source's own clip, or a one-shot that frees itself when done.
  int acquireVoice(AudioSource& owner, bool oneShot, float volumeScale);
  void releaseVoice(int index);
  Voice& voice(int index) { return voices_[static_cast<std::size_t>(index)]; }
  const Voice& voice(int index) const { return voices_[static_cast<std::size_t>(index)]; }
  /// Pauses, unpauses or stops the one-shots of a source.
  void setOneShotsState(const AudioSource& owner, VoiceState state);
  int oneShotsPlaying(const AudioSource& owner) const;
  /// Starts a voice at a clip frame (a new serial: the back end restarts it).
  void start(int index, double frame);

private:
  struct Slot {
    AudioSource* owner = nullptr;
    bool oneShot = false;
    float volumeScale = 1.0f;
    std::uint32_t mixedSerial = 0; // the serial the last mix saw
  };
  void placeVoices(float seconds);
  void moveVoicesOn();

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  float master_ = 1.0f;
  std::vector<Voice> voices_;
  std::vector<Slot> slots_;
  std::vector<int> free_;
  std::vector<AudioListener*> listeners_;
  std::vector<std::weak_ptr<const AudioClip>> wanted_;
  std::future<std::unique_ptr<AudioBackend>> opening_;
};

} // namespace engine
