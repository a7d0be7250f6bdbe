// OpenAL Soft back end. The engine mixes the voices itself (the Mixer, the same
// mix the null back end records, master limiter included) and OpenAL only plays
// the result: one streaming source, fed 16-bit stereo buffers by a thread of its
// own. The game's frame hands that thread a copy of the voices once a frame, so a
// long frame (a scene loading) never starves the device: the thread mixes on with
// the voices as they were. Every OpenAL call runs with floating-point traps paused
// (the thread, started here, inherits that).
#include "engine/audio/OpenALBackend.h"

#include "engine/audio/BackgroundThread.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FloatTraps.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

/// Frames in one buffer, and buffers queued: about 46 ms ahead of the speakers at 44.1 kHz.
constexpr std::size_t kBlockFrames = 512;
constexpr std::size_t kBuffers = 4;

class OpenALBackend final : public AudioBackend {
public:
  OpenALBackend(ALCdevice* device, ALCcontext* context, ALuint source, const std::array<ALuint, kBuffers>& buffers,
                int rate)
      : device_(device), context_(context), source_(source), buffers_(buffers), mixer_(rate, Mixer::Making::background),
        block_(kBlockFrames * 2), pcm_(kBlockFrames * 2) {
    mixer_.allowBackgroundWork(false);
    canTellDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
    published_.reserve(64);
    voices_.reserve(64);
    thread_ = std::thread([this] { run(); });
  }
  ~OpenALBackend() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (maker_.joinable()) maker_.join();
    FloatTrapsPaused paused;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const char* name() const override { return "OpenAL"; }
  bool deviceLost() const override { return lost_; }
  void prepare(const AudioClipPtr& clip) override {
    if (framesPublished_ >= 2) clip->prepare();
    else waiting_.push_back(clip);
  }

  void mix(std::span<const Voice> voices, float masterVolume, float /*seconds*/) override {
    if (lost_) return;
    if (canTellDisconnect_) {
      FloatTrapsPaused paused;
      ALCint connected = 1;
      alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
      if (!connected) {
        lost_ = true;
        return;
      }
    }
    {
      std::lock_guard lock(mutex_);
      published_.assign(voices.begin(), voices.end());
      master_ = masterVolume;
      // The game's first frame is drawn before it is shown: the sounds still to be
      // made wait until it is on screen, so they never hold it up.
      if (++framesPublished_ == 2) backgroundAllowed_ = true;
    }
    if (framesPublished_ == 2 && !waiting_.empty()) {
      // One after another on one thread, below the game's: they are wanted soon, not now.
      std::vector<AudioClipPtr> clips;
      for (const auto& c : waiting_)
        if (AudioClipPtr clip = c.lock()) clips.push_back(std::move(clip));
      waiting_.clear();
      maker_ = std::thread([clips = std::move(clips)] {
        lowerThisThreadsPriority();
        for (const AudioClipPtr& clip : clips) clip->pcm();
      });
    }
  }

private:
  void run() {
    std::array<ALuint, kBuffers> idle = buffers_;
    std::size_t idleCount = kBuffers;
    std::unique_lock lock(mutex_);
    while (!stop_) {
      lock.unlock();
      ALint processed = 0;
      alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
      while (processed-- > 0 && idleCount < kBuffers) alSourceUnqueueBuffers(source_, 1, &idle[idleCount++]);
      while (idleCount > 0) {
        fill(idle[--idleCount]);
        alSourceQueueBuffers(source_, 1, &idle[idleCount]);
      }
      // Ran dry (the device outran the thread): start again with what is queued.
      ALint state = AL_PLAYING;
      alGetSourcei(source_, AL_SOURCE_STATE, &state);
      if (state != AL_PLAYING) alSourcePlay(source_);
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(4), [this] { return stop_; });
    }
  }

  /// Mixes the next block from the voices as last published, into a buffer.
  void fill(ALuint buffer) {
    float master;
    {
      std::lock_guard lock(mutex_);
      voices_.assign(published_.begin(), published_.end());
      master = master_;
      mixer_.allowBackgroundWork(backgroundAllowed_);
    }
    mixer_.mix(voices_, master, block_);
    for (std::size_t i = 0; i < block_.size(); ++i) pcm_[i] = AudioClip::toPcm(block_[i]);
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(ALshort)),
                 mixer_.sampleRate());
  }

  ALCdevice* device_;
  ALCcontext* context_;
  ALuint source_;
  std::array<ALuint, kBuffers> buffers_;
  bool canTellDisconnect_ = false;
  bool lost_ = false;
  Mixer mixer_; // the thread's alone
  std::vector<Voice> voices_;
  std::vector<float> block_;
  std::vector<std::int16_t> pcm_;
  std::mutex mutex_; // guards what the game's frame hands over, and stop_
  std::condition_variable wake_;
  std::vector<Voice> published_;
  std::vector<std::weak_ptr<const AudioClip>> waiting_; // to make once the first frame is shown
  float master_ = 1.0f;
  int framesPublished_ = 0;
  bool backgroundAllowed_ = false;
  bool stop_ = false;
  std::thread thread_;
  std::thread maker_; // makes the clips wanted ahead
};

} // namespace

std::unique_ptr<AudioBackend> createOpenALBackend(std::string& error, const std::string& deviceName) {
  // OpenAL Soft prints its own errors unless told not to; ours say it once.
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
  FloatTrapsPaused paused;
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    error = deviceName.empty() ? "no sound device" : "no sound device named '" + deviceName + "'";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "the sound device would not start";
    return nullptr;
  }
  auto fail = [&](const char* why) -> std::unique_ptr<AudioBackend> {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    error = why;
    return nullptr;
  };
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return fail("the sound device has no sources");
  std::array<ALuint, kBuffers> buffers{};
  alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    return fail("the sound device has no buffers");
  }
  // The mix arrives finished: played as it is, neither placed nor attenuated.
  alDistanceModel(AL_NONE);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  ALCint rate = NullAudioBackend::kSampleRate;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  if (rate < AudioClip::kMinSampleRate || rate > AudioClip::kMaxSampleRate) rate = NullAudioBackend::kSampleRate;
  return std::make_unique<OpenALBackend>(device, context, source, buffers, rate);
}

// The caller always gets a usable back end, so it needs no null check.
std::unique_ptr<AudioBackend> openSoundDevice(const std::string& deviceName) {
  std::string why;
  if (auto backend = createOpenALBackend(why, deviceName)) return backend;
  log::warning("Audio: " + why + "; playing silently");
  return std::make_unique<NullAudioBackend>();
}

} // namespace engine
