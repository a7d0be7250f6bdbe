// One frame of the audio service with N looping sources whose pitch and volume
// change every frame (engine sounds), on the null back end: silent (the front
// end's own cost) and mixing into a WAV file (what --audio-wav does), with the
// heap allocations per frame. The baseline in the same run is the plain approach:
// summing the same number of voices' samples into a stereo frame with no
// resampling, ramps or bookkeeping.
#include "AllocationCounter.h"

#include "content/audio/DemoSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {
using namespace engine;

constexpr std::size_t kFrameSamples = 735; // 1/60 s at 44.1 kHz

void BM_PlainVoiceSum(benchmark::State& state) {
  const auto voices = static_cast<std::size_t>(state.range(0));
  std::vector<float> clip = content::synth::engineDrone().samples();
  std::vector<float> out(kFrameSamples * 2);
  std::size_t at = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (std::size_t v = 0; v < voices; ++v)
      for (std::size_t i = 0; i < kFrameSamples; ++i) {
        float s = clip[(at + i + v * 100) % clip.size()] * 0.5f;
        out[2 * i] += s;
        out[2 * i + 1] += s;
      }
    at += kFrameSamples;
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainVoiceSum)->Arg(4)->Arg(16);

void audioFrames(benchmark::State& state, bool mix) {
  World world;
  auto backend = std::make_unique<NullAudioBackend>();
  std::filesystem::path wav = std::filesystem::temp_directory_path() / "velora-audio-bench.wav";
  std::string why;
  if (mix && !backend->recordToWav(wav, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  world.addModule(std::make_unique<Audio>(world, std::move(backend)));
  AudioClipPtr clip = content::synth::engineDrone().toClip("drone");
  std::vector<AudioSource*> sources;
  for (long i = 0; i < state.range(0); ++i) {
    AudioSource& s = world.createObject("Source").addComponent<AudioSource>();
    s.setClip(clip);
    s.loop = true;
    s.play();
    sources.push_back(&s);
  }
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60.0f); // warm up: buffers reach their size
  long frame = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    float u = static_cast<float>(frame++) * 0.05f;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      sources[i]->setPitch(1.5f + std::sin(u + static_cast<float>(i)));
      sources[i]->setVolume(0.5f + 0.4f * std::cos(u));
    }
    std::uint64_t before = benchutil::AllocationCount();
    world.frame(1.0f / 60.0f);
    allocations += benchutil::AllocationCount() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(1L, frame));
  world.module<Audio>().setBackend(nullptr);
  std::filesystem::remove(wav);
}

void BM_AudioFrameSilent(benchmark::State& state) { audioFrames(state, false); }
void BM_AudioFrameMixed(benchmark::State& state) { audioFrames(state, true); }
BENCHMARK(BM_AudioFrameSilent)->Arg(4)->Arg(16);
BENCHMARK(BM_AudioFrameMixed)->Arg(4)->Arg(16);

} // namespace
