/*
 * Hands out named clips whose samples are made later. clip() registers a deferred clip at once and
 * wraps the synthesis in a maker; when that runs, it asks the sound cache if there is one, or else
 * synthesises directly, and toClipSamples() fits the result to the promised format. soundLibrary()
 * creates the one library kept in the world's resources and decides whether it has a cache.
 */
#include "content/audio/SoundLibrary.h"

#include "engine/audio/SoundCache.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

namespace content {

std::vector<std::int16_t> toClipSamples(const synth::SoundBuffer& s, const engine::AudioClip::Format& f) {
  // Starts as zeros, so frames the sound doesn't reach stay silent.
  std::vector<std::int16_t> out(f.frames * static_cast<std::size_t>(f.channels), 0);
  const std::size_t frames = std::min(f.frames, s.frames());
  // A mono sound is copied to each clip channel, since the channel index stops at the sound's last
  // one. A stereo sound in a mono clip gives its left channel only.
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < f.channels; ++c)
      out[i * static_cast<std::size_t>(f.channels) + static_cast<std::size_t>(c)] =
          engine::AudioClip::toPcm(s.at(i, std::min(c, s.channels() - 1)));
  return out;
}

engine::AudioClipPtr SoundLibrary::clip(const std::string& name, const std::string& recipe,
                                        const engine::AudioClip::Format& format, std::function<synth::SoundBuffer()> make) {
  // The name alone decides: on a second call the recipe, format and maker passed in are ignored.
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  // A local copy lets the maker share ownership of the cache instead of capturing this, so it
  // doesn't depend on the library's lifetime.
  auto cache = cache_;
  engine::AudioClip::Maker maker = [name, recipe, format, cache, make = std::move(make)] {
    auto synthesise = [&] {
      const synth::SoundBuffer s = make();
      if (s.frames() > format.frames || s.sampleRate() != format.sampleRate)
        engine::log::error("Audio: " + name + " was made longer or at another rate than its clip; it is cut to fit");
      return toClipSamples(s, format);
    };
    return cache ? cache->fetch(name, recipe, format, synthesise) : synthesise();
  };
  engine::AudioClipPtr clip = engine::AudioClip::deferred(name, format, std::move(maker));
  clips_.emplace(name, clip);
  return clip;
}

SoundLibrary& soundLibrary(engine::World& world) {
  if (auto* existing = world.resources().load<SoundLibrary>("Audio", "SoundLibrary")) return *existing;
  std::shared_ptr<const engine::SoundCache> cache;
  if (const auto* folder = world.findModule<engine::DataFolder>(); folder && !folder->path().empty()) {
    const std::filesystem::path sounds = folder->file("sounds");
    // This copy owns the folder: what a write cut short by a crash left is only in the way.
    std::error_code ec;
    // Only an owner with write access may clear temporaries; another copy could still be writing
    // them. The error code keeps a failed directory check from throwing.
    if (folder->writable() && std::filesystem::is_directory(sounds, ec)) engine::removeWriteTemporaries(sounds);
    cache = std::make_shared<engine::SoundCache>(sounds, folder->writable());
  }
  return world.resources().add("Audio", "SoundLibrary", std::make_unique<SoundLibrary>(std::move(cache)));
}

} // namespace content
