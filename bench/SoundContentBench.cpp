// What the game's sounds cost to make: each music track (streamed as it plays: its
// intro and a round of its loop), all of them, and each engine loop. The baseline
// in the same run is the synthesis kit's own demo loop, a plain step-sequenced
// drum-and-bass pattern; the counter "x_realtime" is seconds of sound made per
// second of rendering. BM_ReadCachedEngine reads an engine loop back from the
// sound cache, as a second start does, beside BM_RenderEngine making it.
#include "audio/SceneClass.h"
#include "content/audio/DemoSounds.h"
#include "content/audio/EngineSound.h"
#include "content/audio/MusicTracks.h"
#include "content/audio/SongStream.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/SoundCache.h"

#include <filesystem>

#include <benchmark/benchmark.h>

namespace {

using content::synth::SoundBuffer;

void report(benchmark::State& state, double audioSeconds) {
  state.counters["audio_s"] = audioSeconds;
  state.counters["x_realtime"] =
      benchmark::Counter(audioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DemoLoopBaseline(benchmark::State& state) {
  double seconds = 0.0;
  for (auto _ : state) {
    SoundBuffer s = content::synth::drumAndBassLoop();
    seconds = s.seconds();
    benchmark::DoNotOptimize(s.samples().data());
  }
  report(state, seconds);
}
BENCHMARK(BM_DemoLoopBaseline)->Unit(benchmark::kMillisecond);

/// A song's intro and one round of its loop, streamed a device's block at a time.
double streamSong(velora::SceneClass c) {
  auto song = std::make_shared<const content::synth::Song>(content::synth::songFor(c));
  content::synth::SongStream stream(song);
  std::vector<float> block(2 * 1024);
  for (std::size_t made = 0; made < song->frames(); made += 1024) {
    stream.read(block);
    benchmark::DoNotOptimize(block.data());
  }
  return song->seconds();
}

void BM_RenderTrack(benchmark::State& state) {
  const auto c = velora::kAllSceneClasses[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(velora::ToString(c)));
  double seconds = 0.0;
  for (auto _ : state) seconds = streamSong(c);
  report(state, seconds);
}
BENCHMARK(BM_RenderTrack)->DenseRange(0, static_cast<int>(velora::kAllSceneClasses.size()) - 1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RenderAllTracks(benchmark::State& state) {
  double seconds = 0.0;
  for (auto _ : state) {
    seconds = 0.0;
    for (velora::SceneClass c : velora::kAllSceneClasses) seconds += streamSong(c);
  }
  report(state, seconds);
}
BENCHMARK(BM_RenderAllTracks)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RenderEngine(benchmark::State& state) {
  const std::string& family = content::synth::engineFamilies()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(family);
  const content::synth::EngineCharacter e = content::synth::engineCharacter(family);
  double seconds = 0.0;
  for (auto _ : state) {
    SoundBuffer s = content::synth::renderEngine(e);
    seconds = s.seconds();
    benchmark::DoNotOptimize(s.samples().data());
  }
  report(state, seconds);
}
BENCHMARK(BM_RenderEngine)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_ReadCachedEngine(benchmark::State& state) {
  const content::synth::EngineCharacter e = content::synth::engineCharacter("ae86");
  const engine::AudioClip::Format format{SoundBuffer::kDefaultRate, 1, content::synth::engineLoopFrames(e), 0};
  const std::string recipe = content::synth::engineRecipe(e);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velora-bench-sounds";
  std::filesystem::remove_all(folder);
  engine::SoundCache cache(folder, true);
  cache.store("ae86 engine", recipe, format, content::toClipSamples(content::synth::renderEngine(e), format));
  for (auto _ : state) {
    auto samples = cache.load("ae86 engine", recipe, format);
    benchmark::DoNotOptimize(samples->data());
  }
  report(state, static_cast<double>(format.frames) / format.sampleRate);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadCachedEngine)->Unit(benchmark::kMillisecond);

} // namespace
