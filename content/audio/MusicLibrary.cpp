/*
 * Turns a scene class into a finished clip and caches it, one entry per class. prepare() starts a
 * render on another thread and leaves its future in the entry; clip() collects that future or
 * renders on the spot, stores the clip, then drops stage tracks beyond the limit. The entries, the
 * use counter and the time total have no lock, so calls on one library must not overlap.
 */
#include "content/audio/MusicLibrary.h"

#include "content/audio/Tracks.h"

#include "engine/core/Log.h"

#include <chrono>
#include <string>

namespace content::synth {

using velora::SceneClass;

SoundBuffer renderTrack(SceneClass c) {
  switch (c) {
    case SceneClass::menu: return tracks::menu();
    case SceneClass::tutorial: return tracks::tutorial();
    case SceneClass::forest: return tracks::forest();
    case SceneClass::wangan: return tracks::wangan();
    case SceneClass::rally: return tracks::rally();
    case SceneClass::indusso: return tracks::industrial();
    case SceneClass::dock: return tracks::dock();
    case SceneClass::vaporwave: return tracks::vaporwave();
    case SceneClass::canyon: return tracks::canyon();
    case SceneClass::tokyo: return tracks::tokyo();
    case SceneClass::gameOver: return tracks::gameOver();
    case SceneClass::raceway: return tracks::raceway();
  }
  // A value that matches no case gets the menu's track.
  return tracks::menu();
}

namespace {

bool alwaysKept(SceneClass c) { return c == SceneClass::menu || c == SceneClass::gameOver; }

} // namespace

MusicLibrary::~MusicLibrary() {
  for (Entry& e : entries_)
    if (e.pending.valid()) e.pending.wait();
}

// Still false while a render is under way, or done but not collected, as only clip() fills the
// entry.
bool MusicLibrary::holds(SceneClass c) const {
  return entries_[static_cast<std::size_t>(c) % entries_.size()].clip != nullptr;
}

void MusicLibrary::prepare(SceneClass c) {
  Entry& e = entry(c);
  // The future stays valid from launch until clip() takes its result, so a repeated call starts no
  // second render.
  if (e.clip || e.pending.valid()) return;
  // Rendering touches nothing but its own buffers, so it can run beside the game.
  e.pending = std::async(std::launch::async, [c] {
    auto start = std::chrono::steady_clock::now();
    SoundBuffer sound = renderTrack(c);
    return Rendered{std::move(sound), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
  });
}

engine::AudioClipPtr MusicLibrary::clip(SceneClass c) {
  Entry& e = entry(c);
  e.lastUse = ++uses_;
  if (e.clip) return e.clip;
  Rendered r;
  if (e.pending.valid()) {
    // Blocks until the worker is done and leaves the future invalid, so the entry can be prepared
    // again after its clip is dropped.
    r = e.pending.get();
  } else {
    auto start = std::chrono::steady_clock::now();
    r.sound = renderTrack(c);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  renderSeconds_ += r.seconds;
  e.clip = std::move(r.sound).toClip(std::string(velora::ToString(c)) + " music");
  engine::log::debug("Music: rendered the " + std::string(velora::ToString(c)) + " track in " +
                    std::to_string(static_cast<int>(r.seconds * 1000.0)) + " ms");
  keepFewStageTracks(c);
  return e.clip;
}

void MusicLibrary::keepFewStageTracks(SceneClass justUsed) {
  for (;;) {
    std::size_t held = 0;
    Entry* oldest = nullptr;
    for (SceneClass c : velora::kAllSceneClasses) {
      Entry& e = entry(c);
      if (!e.clip || alwaysKept(c)) continue;
      ++held;
      // The track just asked for is never a candidate, so even a limit of 0 ends with it kept and
      // `oldest` null. With a limit of 2 and three held, the smallest lastUse goes and the next
      // pass returns.
      if (c != justUsed && (!oldest || e.lastUse < oldest->lastUse)) oldest = &e;
    }
    if (held <= keptStageTracks_ || !oldest) return;
    oldest->clip.reset(); // a source still playing it keeps it alive until it changes
  }
}

} // namespace content::synth
