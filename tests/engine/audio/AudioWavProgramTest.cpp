// The program writes a headless run's sound with --audio-wav, and refuses a file
// it cannot write before running; a headless run that nobody hears makes no
// sound at all.
#include "engine/audio/WavFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

int runVelora(const std::string& args, const std::filesystem::path& errFile) {
  std::string cmd = std::string("'") + VELORA_BINARY + "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AudioWavOption, AHeadlessRunWritesItsSound) {
  testing_support::TempFolder dir;
  auto wavPath = dir / "run.wav";
  int code = runVelora("--headless --scene audio-demo --seconds 3 --data-dir '" + dir.path().string() +
                           "' --audio-wav '" + wavPath.string() + "'",
                       dir / "err.txt");
  std::string err = testing_support::readBytes(dir / "err.txt");
  ASSERT_EQ(code, 0) << err;
  EXPECT_NE(err.find("velora: wrote 3.00 s of sound"), std::string::npos) << err;
  engine::WavData wav;
  std::string why;
  ASSERT_TRUE(engine::readWav(wavPath, wav, why)) << why;
  EXPECT_EQ(wav.frames(), 3u * 44100u);
  float peak = 0;
  for (float s : wav.samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.2f);

  code = runVelora("--headless --frames 1 --data-dir '" + dir.path().string() + "' --audio-wav /dev/null/x.wav",
                   dir / "err.txt");
  EXPECT_EQ(code, 2);
  EXPECT_NE(testing_support::readBytes(dir / "err.txt").find("velora: --audio-wav: cannot write"), std::string::npos);
}

TEST(AudioWavOption, OnlyARunThatIsHeardMakesItsSounds) {
  testing_support::TempFolder dir;
  const std::string data = "--data-dir '" + dir.path().string() + "'";
  int code = runVelora("--headless --stage forest --autopilot --seconds 3 --seed 1 " + data, dir / "err.txt");
  ASSERT_EQ(code, 0) << testing_support::readBytes(dir / "err.txt");
  EXPECT_FALSE(std::filesystem::exists(dir / "sounds")) << "sounds made for nobody";

  code = runVelora("--headless --stage forest --autopilot --seconds 3 --seed 1 " + data + " --audio-wav '" +
                       (dir / "run.wav").string() + "'",
                   dir / "err.txt");
  ASSERT_EQ(code, 0) << testing_support::readBytes(dir / "err.txt");
  std::size_t kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "sounds")) kept += e.path().extension() == ".sound";
  EXPECT_GE(kept, 3u) << "the engine, the tyres and the wind, kept for the next start";
}

} // namespace
