/*
 * Runs a pool of voices and, once a frame in render(), places them, lets the back end mix them and
 * moves them on. voices_ and slots_ run in parallel: one index names a voice and its owner, and
 * freed indexes wait in free_ for reuse. A voice's serial tells a fresh start from a continued
 * sound, so whatever restarts a voice raises it. Positions are kept here and not in the back end,
 * which is why back ends can be swapped in the middle of a sound.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {
/// How far a spatial source at the listener's side is panned (1 would silence the far ear).
constexpr float kPanWidth = 0.8f;
} // namespace

Audio::Audio(World& world) : Audio(world, nullptr) {}

Audio::Audio(World& world, std::unique_ptr<AudioBackend> backend) : world_(world) {
  setBackend(std::move(backend));
  voices_.reserve(64);
  slots_.reserve(64);
}

Audio::~Audio() = default;

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  // Null becomes the silent back end, and the constructor comes through here too, so backend_ is
  // never null and the rest of the class uses it unchecked.
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // The new back end has seen none of the voices: each starts afresh where it is.
  for (Voice& v : voices_) ++v.serial;
  // The list holds weak references and keeps no clip alive. Clips that have gone are dropped, and
  // the rest are announced to the new back end.
  std::erase_if(wanted_, [](const std::weak_ptr<const AudioClip>& c) { return c.expired(); });
  for (const auto& c : wanted_)
    if (AudioClipPtr clip = c.lock()) backend_->prepare(clip);
}

void Audio::setBackendWhenReady(std::future<std::unique_ptr<AudioBackend>> backend) { opening_ = std::move(backend); }

void Audio::prepare(const AudioClipPtr& clip) {
  if (!clip || clip->ready() || clip->isStreamed()) return;
  for (const auto& c : wanted_)
    if (c.lock() == clip) return;
  wanted_.push_back(clip);
  backend_->prepare(clip);
}

void Audio::setMasterVolume(float volume) {
  // A NaN would pass straight through clamp, so a value that is not finite leaves the volume as it
  // was.
  if (std::isfinite(volume)) master_ = std::clamp(volume, 0.0f, 1.0f);
}

int Audio::playingVoiceCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.inUse && v.state == VoiceState::playing;
  return n;
}

void Audio::remove(AudioListener& listener) { std::erase(listeners_, &listener); }

int Audio::acquireVoice(AudioSource& owner, bool oneShot, float volumeScale) {
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(voices_.size());
    // Growing can move every voice in memory. Keep the index across calls, not a Voice reference.
    voices_.emplace_back();
    slots_.emplace_back();
  }
  Voice& v = voices_[static_cast<std::size_t>(index)];
  // The serial outlives the reset. If the slot's last voice had 7, the new one gets 8 and cannot
  // be mistaken for its continuation.
  std::uint32_t serial = v.serial;
  v = Voice{};
  v.serial = serial + 1;
  v.inUse = true;
  slots_[static_cast<std::size_t>(index)] = Slot{&owner, oneShot, volumeScale, 0};
  return index;
}

void Audio::releaseVoice(int index) {
  VELORA_ASSERT(index >= 0 && static_cast<std::size_t>(index) < voices_.size(), "no such voice");
  Voice& v = voices_[static_cast<std::size_t>(index)];
  // A second release must do nothing: the index would enter free_ twice, and two sources would end
  // up sharing one voice.
  if (!v.inUse) return;
  v.inUse = false;
  v.state = VoiceState::stopped;
  v.clip.reset();
  slots_[static_cast<std::size_t>(index)].owner = nullptr;
  free_.push_back(index);
}

void Audio::setOneShotsState(const AudioSource& owner, VoiceState state) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].owner != &owner || !slots_[i].oneShot || !voices_[i].inUse) continue;
    Voice& v = voices_[i];
    if (state == VoiceState::stopped) {
      releaseVoice(static_cast<int>(i));
    } else if (v.state != VoiceState::stopped) {
      v.state = state;
    }
  }
}

int Audio::oneShotsPlaying(const AudioSource& owner) const {
  int n = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i)
    n += slots_[i].owner == &owner && slots_[i].oneShot && voices_[i].inUse && voices_[i].state == VoiceState::playing;
  return n;
}

void Audio::start(int index, double frame) {
  Voice& v = voices_[static_cast<std::size_t>(index)];
  v.state = VoiceState::playing;
  v.position = frame;
  ++v.serial;
}

void Audio::placeVoices(float seconds) {
  const AudioListener* ear = listener();
  Vec3 earPos(0.0f), earRight = math::kRight;
  if (ear) {
    earPos = ear->transform().position();
    earRight = ear->transform().right();
  }
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    Slot& s = slots_[i];
    if (!v.inUse || !s.owner) continue;
    const AudioSource& src = *s.owner;
    float gain = src.volume() * s.volumeScale;
    float pan = 0.0f;
    if (src.spatial && ear) {
      Vec3 to = src.transform().position() - earPos;
      float d = math::magnitude(to);
      // Gain falls with the inverse of distance between the two limits. With 2 and 20, a source at
      // 1 keeps its full gain, at 10 it has 0.2, and from 20 on it stays at 0.1. The floor on near
      // avoids dividing by zero, and far is kept at least as large because clamp needs ordered
      // bounds.
      float near = std::max(src.minDistance, 1e-3f);
      float far = std::max(src.maxDistance, near);
      gain *= near / std::clamp(d, near, far);
      // At the listener's very position there is no direction to divide out, so the pan stays in
      // the middle.
      if (d > 1e-4f) pan = kPanWidth * std::clamp(math::dot(to / d, earRight), -1.0f, 1.0f);
    }
    v.gain = gain;
    v.pan = pan;
    v.pitch = std::max(src.pitch(), AudioSource::kMinPlaybackPitch);
    if (!s.oneShot) v.loop = src.loop;
    if (s.mixedSerial != v.serial) {
      // Just (re)started: nothing to ramp from.
      v.lastPitch = v.pitch;
      s.mixedSerial = v.serial;
    }
    v.advance = 0.0;
    // Uses the mean of the last and the present pitch, matching a steady ramp over the frame. From
    // pitch 1 to 2 in 0.02 s at 48000 Hz the voice moves 1440 frames.
    if (v.state == VoiceState::playing && v.clip)
      v.advance = static_cast<double>(seconds) * v.clip->sampleRate() * 0.5 * (v.lastPitch + v.pitch);
  }
}

void Audio::moveVoicesOn() {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.inUse) continue;
    // Done for paused voices too, so that one resumed later does not ramp from an outdated pitch.
    v.lastPitch = v.pitch;
    if (v.state != VoiceState::playing || !v.clip) continue;
    const double length = static_cast<double>(v.clip->frames());
    v.position += v.advance;
    if (v.position < length) continue;
    if (v.loop) {
      const double start = static_cast<double>(v.clip->loopStart());
      // The remainder handles a step longer than the loop. With 1000 frames, a loop start of 200
      // and a position of 1850, it gives 200 + 1650 mod 800 = 250.
      v.position = start + std::fmod(v.position - start, length - start);
    } else if (slots_[i].oneShot) {
      releaseVoice(static_cast<int>(i));
    } else {
      // A source's own voice stays acquired and is only rewound; releasing it is left to its
      // holder.
      v.state = VoiceState::stopped;
      v.position = 0.0;
    }
  }
}

void Audio::render() {
  // Waiting zero seconds only polls, so the frame never blocks on a slow device. get() empties the
  // future, so this runs once, and a null result keeps the present back end.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    if (auto opened = opening_.get()) setBackend(std::move(opened));
  }
  if (backend_->deviceLost()) {
    log::warning(std::string("Audio: the sound device (") + backend_->name() + ") is gone; playing silently");
    setBackend(nullptr);
  }
  const float seconds = world_.time().unscaledDeltaTime();
  // The order matters: the mix needs each voice's position from before the move, together with the
  // advance worked out in placeVoices.
  placeVoices(seconds);
  backend_->mix(voices_, master_, seconds);
  moveVoicesOn();
}

} // namespace engine
