#include "content/audio/GameSounds.h"

#include "audio/CarEngineSounds.h"
#include "audio/CarImpactSounds.h"
#include "audio/CarSkidSounds.h"
#include "audio/TrackList.h"
#include "audio/UISoundProfile.h"
#include "audio/WindSounds.h"
#include "car/CarConfiguration.h"
#include "content/common/GameLayers.h"
#include "content/audio/EngineSound.h"
#include "content/audio/ImpactSounds.h"
#include "content/audio/InterfaceSounds.h"
#include "content/audio/MusicTracks.h"
#include "content/audio/SoundLibrary.h"
#include "content/audio/TyreSounds.h"
#include "content/audio/WindSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace content {

using velora::SceneClass;

namespace {

// The mix: the car's sounds and the music all play at full volume at once, so
// each clip carries its share of the headroom.
constexpr float kEnginePeak = 0.36f;
constexpr float kTyrePeak = 0.9f;
constexpr float kWindPeak = 0.3f;
// A crash is the loudest thing in the game, for a moment: the limiter takes its peak.
constexpr float kImpactPeak = 1.0f;
// The peaks above are scaled into the samples themselves; this volume and the interface one are
// stored beside the clips, in the track and sound entries.
constexpr float kMusicVolume = 0.42f;
constexpr float kInterfaceVolume = 0.7f;

/// A mono clip of the library: `make`'s sound at `peak`, `seconds` long.
engine::AudioClipPtr madeClip(engine::World& world, const std::string& name, std::string recipe, std::size_t frames,
                              float peak, std::function<synth::SoundBuffer()> make) {
  char level[32];
  std::snprintf(level, sizeof level, ", peak %.4g", static_cast<double>(peak));
  engine::AudioClip::Format format{synth::SoundBuffer::kDefaultRate, 1, frames, 0};
  return soundLibrary(world).clip(name, recipe + level, format, [make = std::move(make), peak] {
    synth::SoundBuffer s = make();
    s.normalize(peak);
    return s;
  });
}

std::size_t framesOf(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * synth::SoundBuffer::kDefaultRate));
}

} // namespace

engine::AudioClipPtr engineClip(engine::World& world, std::string_view family) {
  const synth::EngineCharacter e = synth::engineCharacter(family);
  return madeClip(world, e.family + " engine", synth::engineRecipe(e), synth::engineLoopFrames(e), kEnginePeak,
                  [e] { return synth::renderEngine(e); });
}

engine::AudioClipPtr tyreClip(engine::World& world, velora::SurfaceType surface) {
  const std::size_t frames = framesOf(synth::kTyreLoopSeconds);
  switch (surface) {
    case velora::SurfaceType::tarmac:
      return madeClip(world, "tyre squeal", synth::kTyreSquealRecipe, frames, kTyrePeak, [] { return synth::tyreSqueal(); });
    case velora::SurfaceType::dirt:
      return madeClip(world, "gravel slide", synth::kGravelSlideRecipe, frames, kTyrePeak,
                      [] { return synth::gravelSlide(); });
    default: return nullptr;
  }
}

engine::AudioClipPtr windClip(engine::World& world) {
  return madeClip(world, "wind", synth::kWindRushRecipe, framesOf(synth::kWindLoopSeconds), kWindPeak,
                  [] { return synth::windRush(); });
}

void setEngineSound(engine::World& world, velora::CarConfiguration& car, std::string_view family) {
  // Each loop is recorded at its own speed (EngineCharacter::rpm); these ranges put
  // a gear between about 2000 rpm and the family's redline.
  struct Range {
    const char* family;
    float min, max;
  };
  static constexpr Range kRanges[] = {{"ae86", 0.6f, 1.85f},  {"kite", 0.6f, 1.9f},    {"boxer", 0.6f, 1.7f},
                                      {"ronin", 0.6f, 2.0f},  {"tempest", 0.6f, 2.0f}, {"raijin", 0.55f, 1.95f}};
  car.IdleSound = std::const_pointer_cast<engine::AudioClip>(engineClip(world, family));
  car.MinPitch = kRanges[0].min;
  car.MaxPitch = kRanges[0].max;
  for (const Range& r : kRanges)
    if (family == r.family) {
      car.MinPitch = r.min;
      car.MaxPitch = r.max;
    }
}

void addCarSounds(engine::GameObject& car) {
  engine::World& world = car.world();
  // The pitch follows a shift within a fraction of a second: heard as a shift, not a click.
  car.addComponent<velora::CarEngineSounds>()._pitchLerpSpeed = 6.0f;
  auto& skid = car.addComponent<velora::CarSkidSounds>();
  // A drift is heard from its start: a small angle already squeals at more than half volume.
  skid._minSkidSoundVolume = 0.6f;
  // Rolling straight on tarmac is silent; on gravel the stones crunch at any speed.
  skid._skidSounds.push_back({velora::SurfaceType::tarmac, tyreClip(world, velora::SurfaceType::tarmac), 0.0f, {}});
  skid._skidSounds.push_back({velora::SurfaceType::dirt, tyreClip(world, velora::SurfaceType::dirt), 0.3f, {}});
  car.addComponent<velora::WindSounds>()._windSound = windClip(world);
}

void addCarImpactSounds(engine::GameObject& car, engine::LayerMask crashLayers, float minCrashImpulse) {
  engine::World& world = car.world();
  auto& knocks = car.addComponent<velora::CarImpactSounds>();
  knocks._impactClip = madeClip(world, "crash impact", synth::kCrashImpactRecipe, framesOf(synth::kCrashImpactSeconds),
                                kImpactPeak, [] { return synth::crashImpact(); });
  knocks._knockClip = madeClip(world, "prop knock", synth::kPropKnockRecipe, framesOf(synth::kPropKnockSeconds),
                               kImpactPeak, [] { return synth::propKnock(); });
  knocks._impactLayers = crashLayers;
  knocks._minImpactImpulse = minCrashImpulse;
  knocks._knockLayers = engine::LayerMask::of(kLayerProps);
}

velora::UISoundProfile& uiSoundProfile(engine::World& world) {
  if (auto* existing = world.resources().load<velora::UISoundProfile>("Audio", "UISoundProfile")) return *existing;
  auto profile = std::make_unique<velora::UISoundProfile>();
  profile->name = "UISoundProfile";
  const engine::AudioClip::Format format{synth::SoundBuffer::kDefaultRate, 1, framesOf(synth::kInterfaceSoundSeconds), 0};
  for (velora::UISound u : velora::kAllUISounds) {
    const std::string name(velora::ToString(u));
    engine::AudioClipPtr clip = soundLibrary(world).clip(name, synth::kInterfaceSoundRecipe + name, format,
                                                         [u] { return synth::interfaceSound(u); });
    profile->sounds.push_back({u, std::move(clip), kInterfaceVolume});
  }
  return world.resources().add("Audio", "UISoundProfile", std::move(profile));
}

velora::TrackList& trackList(engine::World& world) {
  if (auto* existing = world.resources().load<velora::TrackList>("Audio", "TrackList")) return *existing;
  auto list = std::make_unique<velora::TrackList>();
  for (SceneClass c : velora::kAllSceneClasses) {
    velora::Track t;
    t.volume = kMusicVolume;
    // The song is written out (its notes, not its sound) the first time it is wanted.
    t.make = [c, made = std::make_shared<engine::AudioClipPtr>()] {
      if (!*made) *made = synth::musicClip(c);
      return *made;
    };
    list->GetTracksForSceneClass(c).push_back(std::move(t));
  }
  return world.resources().add("Audio", "TrackList", std::move(list));
}

} // namespace content
