#pragma once
// The game's sound content: the engine loop of each car family, the tyre and wind
// loops, the interface sound profile and the track list. Each world has its own
// clips (the sound library's), made only when first heard; the music is streamed
// as it plays.
#include "car/SurfaceType.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/LayerMask.h"

#include <string_view>

namespace engine {
class GameObject;
class World;
} // namespace engine
namespace velora {
class CarConfiguration;
class TrackList;
class UISoundProfile;
} // namespace velora

namespace content {

/// The family's engine loop; an unknown family warns and gets the first car's.
engine::AudioClipPtr engineClip(engine::World& world, std::string_view family);
/// The tyres' loop on a surface: squeal on tarmac, gravel on dirt; null for others.
engine::AudioClipPtr tyreClip(engine::World& world, velora::SurfaceType surface);
engine::AudioClipPtr windClip(engine::World& world);

/// Gives a car record its family's engine loop and the pitch range a gear spans.
void setEngineSound(engine::World& world, velora::CarConfiguration& car, std::string_view family);
/// The car's engine, tyre and wind sounds, on the car's root object.
void addCarSounds(engine::GameObject& car);
/// The crash (a hit on `crashLayers` of at least `minCrashImpulse` per unit of
/// mass, the contact that ends a run) and the knock of a prop, on a stage's car.
void addCarImpactSounds(engine::GameObject& car, engine::LayerMask crashLayers, float minCrashImpulse);

/// The world's interface sound profile ("Audio", "UISoundProfile"), made on first use.
velora::UISoundProfile& uiSoundProfile(engine::World& world);
/// The world's track list ("Audio", "TrackList"): one track per scene class, each
/// streamed as it plays.
velora::TrackList& trackList(engine::World& world);

} // namespace content
