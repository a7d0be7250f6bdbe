// Starting the game in a window, beside an empty SDL2 + OpenGL 3.3 program built
// by the project (bench/emptywindow) started in the same way in the same run:
// - BM_StartUp: the time from starting the process to its first presented frame
//   (540×960), and the process's peak memory, with a cold sound cache (a new data
//   folder) and a warm one (the folder of a run before);
// - BM_PeakMemory: the peak memory of ten seconds of the forest in a window.
// Each iteration starts the baseline and then the game, so the ratios compare
// like with like. Needs a display: run under a software renderer with
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24"
//     build/bench/bin/velora_bench --benchmark_filter='StartUp|PeakMemory'
// The game gets OpenAL Soft's null device unless ALSOFT_DRIVERS says otherwise,
// so it makes its sounds as it would on speakers.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Started {
  bool ok = false;
  double firstFrameMs = 0.0; /// from starting the process to its "first frame shown"
  double peakMiB = 0.0;
};

/// Runs a program to its end; reads its output for the line that says the first
/// frame is on screen.
Started run(const std::vector<std::string>& args) {
  Started r;
  int out[2];
  if (pipe(out) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  if (!std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", "null", 1);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return r;
  }
  std::string seen;
  char buffer[4096];
  bool shown = false;
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(n));
    if (!shown && seen.find("first frame shown") != std::string::npos) {
      shown = true;
      r.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB on Linux
  r.ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

std::string bin(const char* name) { return std::string(VELORA_BIN_DIR) + "/" + name; }

std::vector<std::string> emptyProgram() { return {bin("velora_empty_window"), "--width", "540", "--height", "960"}; }

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velora-startup-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

/// Runs both each iteration and reports both and their ratios.
void compare(benchmark::State& state, const std::vector<std::string>& baseline, const std::function<std::vector<std::string>()>& game) {
  double baseFrame = 0, baseMem = 0, gameFrame = 0, gameMem = 0;
  int n = 0;
  for (auto _ : state) {
    const Started b = run(baseline);
    const Started g = run(game());
    if (!b.ok || !g.ok) {
      state.SkipWithError(!b.ok ? "the empty program did not show a frame (no display?)" : "the game did not show a frame");
      return;
    }
    state.SetIterationTime(g.firstFrameMs / 1000.0);
    baseFrame += b.firstFrameMs;
    baseMem += b.peakMiB;
    gameFrame += g.firstFrameMs;
    gameMem += g.peakMiB;
    ++n;
  }
  if (n == 0) return;
  state.counters["first_frame_ms"] = gameFrame / n;
  state.counters["empty_first_frame_ms"] = baseFrame / n;
  state.counters["first_frame_x_empty"] = gameFrame / baseFrame;
  state.counters["peak_MiB"] = gameMem / n;
  state.counters["empty_peak_MiB"] = baseMem / n;
  state.counters["peak_x_empty"] = gameMem / baseMem;
}

std::vector<std::string> forestFrame(const std::filesystem::path& data) {
  return {bin("velora"), "--stage", "forest", "--frames", "1", "--width", "540", "--height", "960", "--frame-times",
          "--data-dir", data.string()};
}

void BM_StartUp(benchmark::State& state) {
  const bool warm = state.range(0) == 1;
  state.SetLabel(warm ? "forest, warm sound cache" : "forest, cold sound cache");
  std::vector<std::filesystem::path> folders;
  std::filesystem::path kept = freshFolder();
  folders.push_back(kept);
  if (warm) run(forestFrame(kept)); // fills the cache
  compare(state, emptyProgram(), [&] {
    if (warm) return forestFrame(kept);
    folders.push_back(freshFolder());
    return forestFrame(folders.back());
  });
  for (const auto& f : folders) std::filesystem::remove_all(f);
}
BENCHMARK(BM_StartUp)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PeakMemory(benchmark::State& state) {
  state.SetLabel("forest in a window, 10 s of the autopilot");
  const std::filesystem::path data = freshFolder();
  compare(state, emptyProgram(), [&] {
    return std::vector<std::string>{bin("velora"), "--stage", "forest", "--autopilot", "--seconds", "10", "--width", "540",
                                    "--height", "960", "--frame-times", "--data-dir", data.string()};
  });
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_PeakMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
