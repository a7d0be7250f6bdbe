#include "content/scenes/AudioDemoScene.h"

#include "content/audio/DemoSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

using namespace engine;

constexpr double kSweepLength = 4.6; /// s the saw sweep is given
constexpr float kOrbitRadius = 6.0f; /// m, the drone's circle round the listener
constexpr double kPitchPeriod = 6.0; /// s for the drone's pitch to rise and fall
constexpr float kDroneVolume = 0.45f;

struct AudioDemoSettings {
  struct Voice {
    std::string name;
    AudioClipPtr clip;
    double at; /// s from the start
  };

  std::vector<Voice> voices;
  AudioClipPtr sweep;
  double sweepAt = 0.0; /// s from the start
  Handle<AudioSource> speaker, music, engine;
};

/// Runs the demo on real (unscaled) time: voices, sweep, then loop and drone.
class AudioDemo : public WithSettings<Component, AudioDemoSettings> {
public:
  void start() override {
    if (auto* r = world().findModule<Rendering>()) {
      rendering_ = r;
      text_ = Font::loadDefault(std::make_shared<TextureAtlas>(256));
      overlay_ = r->addOverlayDrawer([this](ScreenDrawList& l, int w, int h) { draw(l, w, h); });
    }
  }
  void onDestroy() override {
    if (rendering_ && overlay_) rendering_->removeOverlayDrawer(overlay_);
  }

  void update() override {
    t_ += time().unscaledDeltaTime();
    const double loopAt = sweepAt + kSweepLength;
    while (next_ < voices.size() && t_ >= voices[next_].at) {
      if (speaker) speaker->playOneShot(voices[next_].clip);
      playing_ = voices[next_].name;
      ++next_;
    }
    if (!sweepStarted_ && t_ >= sweepAt) {
      sweepStarted_ = true;
      if (speaker) speaker->playOneShot(sweep, 0.9f);
      playing_ = "band-limited saw sweep, 110 Hz to 3.5 kHz";
    }
    if (!loopStarted_ && t_ >= loopAt) {
      loopStarted_ = true;
      if (music) music->play();
      if (engine) engine->play();
      playing_ = "drum and bass loop, engine drone swept in pitch";
    }
    if (loopStarted_ && engine) {
      double u = t_ - loopAt;
      // Pitch from 0.6 up to 2.4 and back, following a cosine.
      float pitch = 1.5f - 0.9f * static_cast<float>(std::cos(2.0 * std::numbers::pi * u / kPitchPeriod));
      engine->setPitch(pitch);
      // Faded in: a loop's first sample is not silence, and a sudden start would click.
      engine->setVolume(kDroneVolume * static_cast<float>(std::min(1.0, u / 0.3)));
      float a = static_cast<float>(u * 0.7);
      engine->transform().setPosition({std::sin(a) * kOrbitRadius, 0.0f, std::cos(a) * kOrbitRadius});
    }
  }

private:
  void draw(ScreenDrawList& list, int w, int h) const {
    // A bar for each voice lit while it is the one playing, and the drone's pitch.
    const float pad = 20.0f, bar = (static_cast<float>(w) - 2 * pad) / static_cast<float>(voices.size() + 2);
    for (std::size_t i = 0; i < voices.size() + 2; ++i) {
      bool lit = (i < voices.size() && next_ == i + 1 && !sweepStarted_) || (i == voices.size() && sweepStarted_ && !loopStarted_) ||
                 (i == voices.size() + 1 && loopStarted_);
      float height = 40.0f;
      if (i == voices.size() + 1 && loopStarted_ && engine) height = 40.0f + 120.0f * engine->pitch() / 2.4f;
      list.addQuad({pad + bar * static_cast<float>(i) + 3.0f, pad, bar - 6.0f, height},
                   lit ? color::hex(0xF2C14E) : color::hex(0x46618F));
    }
    if (text_) {
      text_->draw(list, "audio-demo", {pad, static_cast<float>(h) - pad - 20.0f}, 20, color::white);
      text_->draw(list, playing_, {pad, static_cast<float>(h) - pad - 50.0f}, 20, color::hex(0xF2C14E));
    }
  }

  double t_ = 0.0;
  std::size_t next_ = 0;
  bool sweepStarted_ = false, loopStarted_ = false;
  std::string playing_ = "...";
  Rendering* rendering_ = nullptr;
  int overlay_ = 0;
  std::shared_ptr<Font> text_;
};

void build(World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  Camera& camera = cam.addComponent<Camera>();
  camera.clearFlags = ClearFlags::solidColor;
  camera.backgroundColor = color::hex(0x1B2233);
  cam.addComponent<AudioListener>();

  auto sourceOn = [&world](const char* name) -> AudioSource& {
    AudioSource& s = world.createObject(name).addComponent<AudioSource>();
    s.playOnAwake = false;
    return s;
  };
  AudioSource& speaker = sourceOn("Speaker");
  AudioSource& music = sourceOn("Music");
  music.setClip(synth::drumAndBassLoop().toClip("drum and bass"));
  music.loop = true;
  music.setVolume(0.8f);
  AudioSource& engine = sourceOn("Engine");
  engine.setClip(synth::engineDrone().toClip("engine drone"));
  engine.loop = true;
  engine.spatial = true;
  engine.minDistance = kOrbitRadius;
  engine.setVolume(0.0f);

  AudioDemo& demo = world.createObject("Audio Demo").addComponent<AudioDemo>();
  std::vector<synth::NamedSound> voices = synth::demoVoices();
  // The wind is a loop; heard once here, so it fades in and out.
  synth::SoundBuffer wind = synth::windLoop();
  wind.fadeIn(0.3);
  wind.fadeOut(0.5);
  voices.push_back({"wind", std::move(wind)});
  double at = 0.0;
  for (auto& v : voices) {
    demo.voices.push_back({v.name, v.sound.toClip(v.name), at});
    // Each voice gets about its own length, at least a beat, at most a couple of seconds.
    at += std::clamp(v.sound.seconds() + 0.15, 0.6, 2.2);
  }
  demo.sweepAt = at;
  demo.sweep = synth::sawSweep().toClip("saw sweep");
  demo.speaker = speaker;
  demo.music = music;
  demo.engine = engine;
}

} // namespace

void registerAudioDemoScene(SceneRegistry& registry) {
  registry.add("audio-demo", build,
               "audio demo: the synthesis kit's voices one by one, a band-limited saw sweep, then a drum-and-bass "
               "loop with an engine drone swept in pitch circling the listener");
}

} // namespace content
