// OpenAL Soft back end: one AL source per voice slot, made when first needed;
// each frame only what changed is sent. Clips are uploaded once as 16-bit buffers
// and freed when the clip has gone. Every OpenAL call runs with floating-point
// traps paused (the device's mixing thread, started here, inherits that).
#include "engine/audio/OpenALBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FloatTraps.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// Keeps one Channel for each voice index and brings it into line with the voice on every mix().
// The Channel remembers what was last sent, so unchanged values cost no OpenAL call. Playback
// itself runs on the device: nothing is read back, and a changed serial or clip is what makes a
// source load and seek again. The object owns the device and context it is given.
class OpenALBackend final : public AudioBackend {
public:
  OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    canTellDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
    // Needs a current context, which createOpenALBackend() sets up before constructing this
    // object.
    alDistanceModel(AL_NONE); // the front end computes distance roll-off itself
    channels_.reserve(64);
  }
  ~OpenALBackend() override {
    FloatTrapsPaused paused;
    // Order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
    // first. The context must be released before it is destroyed, and the device is closed last.
    for (Channel& c : channels_)
      if (c.made) {
        alSourceStop(c.source);
        alDeleteSources(1, &c.source);
      }
    for (Buffer& b : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const char* name() const override { return "OpenAL"; }
  bool deviceLost() const override { return lost_; }

  void mix(std::span<const Voice> voices, float masterVolume, float /*seconds*/) override {
    FloatTrapsPaused paused;
    if (lost_) return;
    // Without the extension a disconnect cannot be noticed and lost_ stays false. Once set, it is
    // not cleared, and mix() does nothing more.
    if (canTellDisconnect_) {
      ALCint connected = 1;
      alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
      if (!connected) {
        lost_ = true;
        return;
      }
    }
    if (masterVolume != master_) {
      alListenerf(AL_GAIN, masterVolume);
      master_ = masterVolume;
    }
    // Grows only, so a slot keeps its source when the voice that uses it changes.
    if (channels_.size() < voices.size()) channels_.resize(voices.size());
    for (std::size_t i = 0; i < voices.size(); ++i) sync(voices[i], channels_[i]);
  }

private:
  // Starting values lie outside the valid ranges (gain -1, pan 2, loop -1), so the first sync()
  // sends every setting.
  struct Channel {
    ALuint source = 0;
    bool made = false;
    bool failed = false;
    bool started = false; // played since its last restart
    std::uint32_t serial = 0;
    const AudioClip* clip = nullptr;
    VoiceState state = VoiceState::stopped;
    float gain = -1.0f, pitch = -1.0f, pan = 2.0f;
    int loop = -1;
  };
  // The raw pointer is the lookup key and the weak pointer tells whether that clip still lives.
  // Both are needed, because a new clip may be allocated at a dead one's address.
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    const AudioClip* raw;
    ALuint id;
  };

  // Creates the slot's source on first use. A failure is remembered for the slot, so it is not
  // tried again each frame, and the warning is logged once for the whole back end.
  bool make(Channel& c) {
    if (c.made) return true;
    if (c.failed) return false;
    // Clears any older error, so the check below sees only this call's result.
    alGetError();
    alGenSources(1, &c.source);
    if (alGetError() != AL_NO_ERROR) {
      c.failed = true;
      if (!warnedSources_) log::warning("Audio: the sound device has no more sources; some sounds stay silent");
      warnedSources_ = true;
      return false;
    }
    c.made = true;
    alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(c.source, AL_ROLLOFF_FACTOR, 0.0f);
    // A one-shot's scale can lift the gain above 1, where the default maximum would hold it.
    alSourcef(c.source, AL_MAX_GAIN, 8.0f);
    return true;
  }

  void sync(const Voice& v, Channel& c) {
    // A paused voice counts as audible, so its clip and position are loaded even before it plays.
    bool audible = v.inUse && v.state != VoiceState::stopped && v.clip;
    if (!audible) {
      if (c.made && c.state != VoiceState::stopped) alSourceStop(c.source);
      c.state = VoiceState::stopped;
      c.serial = v.serial;
      return;
    }
    if (!make(c)) return;
    if (c.serial != v.serial || c.clip != v.clip.get()) {
      ALuint buffer = bufferFor(v.clip);
      // OpenAL does not accept a new buffer on a playing or paused source; rewinding returns it to
      // its initial state first.
      alSourceRewind(c.source);
      alSourcei(c.source, AL_BUFFER, static_cast<ALint>(buffer));
      // A refused clip stays refused for this start: the source plays nothing.
      c.clip = v.clip.get();
      c.serial = v.serial;
      c.started = false;
      // The source is now idle, so recording it as stopped makes the state comparison below start
      // it again.
      c.state = VoiceState::stopped;
      // The offset refers to the attached buffer, so it is set after it. Fractions are dropped:
      // 22050.6 starts at frame 22050.
      if (buffer) alSourcei(c.source, AL_SAMPLE_OFFSET, static_cast<ALint>(v.position));
    }
    if (v.gain != c.gain) alSourcef(c.source, AL_GAIN, c.gain = v.gain);
    if (v.pitch != c.pitch) alSourcef(c.source, AL_PITCH, c.pitch = v.pitch);
    // Pan 0 lies straight ahead at (0, 0, -1) and pan 0.6 at (0.6, 0, -0.8); the distance stays 1.
    if (v.pan != c.pan) {
      c.pan = v.pan;
      // Head-relative, one metre away: the pan is the sideways part of the direction.
      alSource3f(c.source, AL_POSITION, v.pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - v.pan * v.pan)));
    }
    if (int loop = v.loop ? 1 : 0; loop != c.loop) alSourcei(c.source, AL_LOOPING, (c.loop = loop) ? AL_TRUE : AL_FALSE);
    // Playing also resumes a paused source where it stopped. A voice that is paused right after a
    // restart has nothing to pause: its source waits at the offset until the voice plays.
    if (v.state != c.state) {
      if (v.state == VoiceState::playing) {
        alSourcePlay(c.source);
        c.started = true;
      } else if (c.started) {
        alSourcePause(c.source);
      }
      c.state = v.state;
    }
  }

  // Returns the clip's existing buffer or uploads a new one; 0 means the device refused it, and
  // attaching 0 leaves the source without sound.
  ALuint bufferFor(const AudioClipPtr& clip) {
    for (const Buffer& b : buffers_)
      if (b.raw == clip.get() && !b.clip.expired()) return b.id;
    // Dead clips are cleared out only when another clip is about to be uploaded, so their buffers
    // may linger until then.
    dropBuffersOfGoneClips();
    const std::vector<float>& s = clip->samples();
    scratch_.resize(s.size());
    // AudioClip::create() has already limited samples to [-1, 1], so the result fits 16 bits.
    for (std::size_t i = 0; i < s.size(); ++i) scratch_[i] = static_cast<ALshort>(std::lrint(s[i] * 32767.0f));
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                 static_cast<ALsizei>(scratch_.size() * sizeof(ALshort)), clip->sampleRate());
    // One check covers both creating and filling the buffer.
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      log::warning("Audio: the sound device refused clip '" + clip->name() + "'; it stays silent");
      return 0;
    }
    buffers_.push_back({clip, clip.get(), id});
    return id;
  }

  void dropBuffersOfGoneClips() {
    std::erase_if(buffers_, [this](const Buffer& b) {
      if (!b.clip.expired()) return false;
      // Sources that still hold the buffer are stopped and detached, or the deletion would fail.
      // Clearing c.clip also keeps a new clip at the same address from being taken for the old
      // one.
      for (Channel& c : channels_)
        if (c.made && c.clip == b.raw) {
          alSourceStop(c.source);
          alSourcei(c.source, AL_BUFFER, 0);
          c.clip = nullptr;
          c.state = VoiceState::stopped;
        }
      alDeleteBuffers(1, &b.id);
      return true;
    });
  }

  ALCdevice* device_;
  ALCcontext* context_;
  bool canTellDisconnect_ = false;
  bool lost_ = false;
  bool warnedSources_ = false;
  float master_ = -1.0f;
  std::vector<Channel> channels_;
  std::vector<Buffer> buffers_;
  std::vector<ALshort> scratch_;
};

} // namespace

// Opens the device, creates a context and makes it current, undoing the earlier steps if a later
// one fails. The final 0 given to setenv() leaves a log level already set in the environment
// alone.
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
  // From here the back end owns both handles and releases them in its destructor.
  return std::make_unique<OpenALBackend>(device, context);
}

// The caller always gets a usable back end, so it needs no null check.
std::unique_ptr<AudioBackend> openSoundDevice(const std::string& deviceName) {
  std::string why;
  if (auto backend = createOpenALBackend(why, deviceName)) return backend;
  log::warning("Audio: " + why + "; playing silently");
  return std::make_unique<NullAudioBackend>();
}

} // namespace engine
