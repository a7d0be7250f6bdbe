/*
 * Turns synthesised sounds into clips, attaches them to cars, and registers the interface and
 * music assets in a world. The engine, tyre, wind and interface clips sit in function-local
 * statics, rendered on the first call and shared by later ones. The sound profile and track list
 * belong to a world instead: they are looked up in its resources and built only if missing. Tracks
 * carry no samples, just callbacks into a music library kept in the same resources.
 */
#include "content/audio/GameSounds.h"

#include "audio/CarEngineSounds.h"
#include "audio/CarSkidSounds.h"
#include "audio/TrackList.h"
#include "audio/UISoundProfile.h"
#include "audio/WindSounds.h"
#include "car/CarConfiguration.h"
#include "content/audio/EngineSound.h"
#include "content/audio/InterfaceSounds.h"
#include "content/audio/MusicLibrary.h"
#include "content/audio/TyreSounds.h"
#include "content/audio/WindSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <future>
#include <map>
#include <memory>
#include <string>

namespace content {

using velora::SceneClass;

namespace {

// The mix: the car's sounds and the music all play at full volume at once, so
// each clip carries its share of the headroom.
constexpr float kEnginePeak = 0.36f;
constexpr float kTyrePeak = 0.5f;
constexpr float kWindPeak = 0.3f;
// The peaks above are scaled into the samples themselves; this volume and the interface one are
// stored beside the clips, in the track and sound entries.
constexpr float kMusicVolume = 0.42f;
constexpr float kInterfaceVolume = 0.7f;

engine::AudioClipPtr clipAt(synth::SoundBuffer s, float peak, std::string name) {
  s.normalize(peak);
  return std::move(s).toClip(std::move(name));
}

} // namespace

engine::AudioClipPtr engineClip(std::string_view family) {
  // Every family at once, each on its own thread: the cars are made together at start-up.
  static const std::map<std::string, engine::AudioClipPtr, std::less<>> made = [] {
    // The futures keep the order of engineFamilies(), so one index below names both a render and
    // its family.
    std::vector<std::future<synth::SoundBuffer>> renders;
    for (const std::string& f : synth::engineFamilies())
      renders.push_back(std::async(std::launch::async, [f] { return synth::renderEngine(synth::engineCharacter(f)); }));
    std::map<std::string, engine::AudioClipPtr, std::less<>> clips;
    for (std::size_t i = 0; i < renders.size(); ++i) {
      const std::string& f = synth::engineFamilies()[i];
      // get() waits for the render and rethrows what it threw; the static then stays unset and the
      // next call renders everything again.
      clips.emplace(f, clipAt(renders[i].get(), kEnginePeak, f + " engine"));
    }
    return clips;
  }();
  // Looked up by the family the character reports, not by the argument, so an unknown name lands
  // on the fallback's loop.
  auto found = made.find(synth::engineCharacter(family).family);
  return found != made.end() ? found->second : nullptr;
}

// The first call renders both loops, whichever surface it asks for, even one that gets null.
engine::AudioClipPtr tyreClip(velora::SurfaceType surface) {
  static const engine::AudioClipPtr squeal = clipAt(synth::tyreSqueal(), kTyrePeak, "tyre squeal");
  static const engine::AudioClipPtr gravel = clipAt(synth::gravelSlide(), kTyrePeak, "gravel slide");
  switch (surface) {
    case velora::SurfaceType::tarmac: return squeal;
    case velora::SurfaceType::dirt: return gravel;
    default: return nullptr;
  }
}

engine::AudioClipPtr windClip() {
  static const engine::AudioClipPtr wind = clipAt(synth::windRush(), kWindPeak, "wind");
  return wind;
}

void setEngineSound(velora::CarConfiguration& car, std::string_view family) {
  // Each loop is recorded at its own speed (EngineCharacter::rpm); these ranges put
  // a gear between about 2000 rpm and the family's redline.
  struct Range {
    const char* family;
    float min, max;
  };
  // Pitch times the recorded crank speed gives the rpm: for a loop recorded at 3500 rpm, 0.6 is
  // 2100 rpm and 1.85 is 6475 rpm.
  static constexpr Range kRanges[] = {{"ae86", 0.6f, 1.85f},  {"kite", 0.6f, 1.9f},    {"boxer", 0.6f, 1.7f},
                                      {"ronin", 0.6f, 2.0f},  {"tempest", 0.6f, 2.0f}, {"raijin", 0.55f, 1.95f}};
  // The cast drops const from a clip that is shared by the family's cars: a change made through
  // one record would be heard on all of them.
  car.IdleSound = std::const_pointer_cast<engine::AudioClip>(engineClip(family));
  // The first row is the default, so an unknown family gets the range that goes with its fallback
  // loop.
  car.MinPitch = kRanges[0].min;
  car.MaxPitch = kRanges[0].max;
  for (const Range& r : kRanges)
    if (family == r.family) {
      car.MinPitch = r.min;
      car.MaxPitch = r.max;
    }
}

void addCarSounds(engine::GameObject& car) {
  // The pitch follows a shift within a fraction of a second: heard as a shift, not a click.
  car.addComponent<velora::CarEngineSounds>()._pitchLerpSpeed = 6.0f;
  auto& skid = car.addComponent<velora::CarSkidSounds>();
  // Rolling straight on tarmac is silent; on gravel the stones crunch at any speed.
  skid._skidSounds.push_back({velora::SurfaceType::tarmac, tyreClip(velora::SurfaceType::tarmac), 0.0f, {}});
  skid._skidSounds.push_back({velora::SurfaceType::dirt, tyreClip(velora::SurfaceType::dirt), 0.3f, {}});
  car.addComponent<velora::WindSounds>()._windSound = windClip();
}

velora::UISoundProfile& uiSoundProfile(engine::World& world) {
  if (auto* existing = world.resources().load<velora::UISoundProfile>("Audio", "UISoundProfile")) return *existing;
  static const std::vector<engine::AudioClipPtr> clips = [] {
    std::vector<engine::AudioClipPtr> c;
    for (velora::UISound u : velora::kAllUISounds)
      c.push_back(synth::interfaceSound(u).toClip(std::string(velora::ToString(u))));
    return c;
  }();
  auto profile = std::make_unique<velora::UISoundProfile>();
  profile->name = "UISoundProfile";
  // Sounds and clips are paired by index, which holds because the clips were made in the order of
  // kAllUISounds.
  for (std::size_t i = 0; i < velora::kAllUISounds.size(); ++i)
    profile->sounds.push_back({velora::kAllUISounds[i], clips[i], kInterfaceVolume});
  return world.resources().add("Audio", "UISoundProfile", std::move(profile));
}

velora::TrackList& trackList(engine::World& world) {
  if (auto* existing = world.resources().load<velora::TrackList>("Audio", "TrackList")) return *existing;
  // The tracks' callbacks keep a reference to this library, so it must outlive them; a local one
  // would dangle once this function returned.
  synth::MusicLibrary& library =
      world.resources().add("Audio", "MusicLibrary", std::make_unique<synth::MusicLibrary>());
  auto list = std::make_unique<velora::TrackList>();
  for (SceneClass c : velora::kAllSceneClasses) {
    velora::Track t;
    t.volume = kMusicVolume;
    t.make = [&library, c] { return library.clip(c); };
    // Stages are whatever is not listed here, so a new scene class counts as one unless it is
    // added.
    const bool stage = c != SceneClass::menu && c != SceneClass::gameOver && c != SceneClass::tutorial;
    t.prepare = [&library, c, stage] {
      library.prepare(c);
      if (stage) library.prepare(SceneClass::gameOver);
    };
    list->GetTracksForSceneClass(c).push_back(std::move(t));
  }
  return world.resources().add("Audio", "TrackList", std::move(list));
}

} // namespace content
