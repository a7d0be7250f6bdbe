#pragma once
// The world's made sounds (engines, tyres, wind, impacts, the interface): each a
// clip of a known length whose samples are made only when a back end first needs
// them (in the background on a sound device, never on a silent headless run), and
// kept in the data folder's sound cache, so the next start reads them instead.
#include "content/audio/SoundBuffer.h"
#include "engine/audio/AudioClip.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class SoundCache;
class World;
} // namespace engine

namespace content {

class SoundLibrary {
public:
  /// Null keeps nothing between runs.
  explicit SoundLibrary(std::shared_ptr<const engine::SoundCache> cache) : cache_(std::move(cache)) {}

  /// The clip `name`, made by `make` when first needed: a loop or sound of exactly
  /// `format`'s length (a shorter one is padded with silence). `recipe` says in
  /// words everything the sound is made from, so a changed recipe is made anew.
  /// The same name gives the same clip.
  engine::AudioClipPtr clip(const std::string& name, const std::string& recipe, const engine::AudioClip::Format& format,
                            std::function<synth::SoundBuffer()> make);
  const engine::SoundCache* cache() const { return cache_.get(); }

private:
  std::shared_ptr<const engine::SoundCache> cache_;
  std::map<std::string, engine::AudioClipPtr, std::less<>> clips_;
};

/// The world's library ("Audio", "SoundLibrary"), keeping its sounds in the data
/// folder's "sounds" (nowhere without a data folder; read only when this copy of
/// the game does not own the folder).
SoundLibrary& soundLibrary(engine::World& world);

/// A made sound as a clip's samples: 16-bit, exactly `format`'s length and channels.
std::vector<std::int16_t> toClipSamples(const synth::SoundBuffer& sound, const engine::AudioClip::Format& format);

} // namespace content
