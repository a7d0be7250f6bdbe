// The program writes a headless run's sound with --audio-wav, and refuses a file
// it cannot write, or must not replace, before running; a headless run that
// nobody hears makes no sound at all.
#include "engine/audio/WavFile.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the program through the shell and returns its exit code, or -1 if it did not exit normally,
// for example when a signal ended it. `args` goes to the shell as it is, so callers put single
// quotes round their paths, and no path may contain one. Each run overwrites `errFile`, so read it
// before the next.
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
  // The length is exact: 3 s at 44100 frames a second is 132300 frames.
  EXPECT_EQ(wav.frames(), 3u * 44100u);
  float peak = 0;
  for (float s : wav.samples) peak = std::max(peak, std::abs(s));
  // A file of the right length could still hold only silence.
  EXPECT_GT(peak, 0.2f);

  // /dev/null is not a folder, so nothing can be created under it, whichever user runs the test.
  code = runVelora("--headless --frames 1 --data-dir '" + dir.path().string() + "' --audio-wav /dev/null/x.wav",
                   dir / "err.txt");
  EXPECT_EQ(code, 1);
  EXPECT_NE(testing_support::readBytes(dir / "err.txt").find("velora: --audio-wav: cannot create a file beside "
                                                                "/dev/null/x.wav"),
            std::string::npos);
}

/// What a path holds: its kind and the device it stands for, so a replaced node shows.
std::pair<mode_t, dev_t> nodeAt(const std::filesystem::path& path) {
  struct stat st {};
  // lstat describes a link itself rather than its target, so a node swapped for a link would show.
  // A missing path gives {0, 0}, which matches no real node's kind.
  if (::lstat(path.c_str(), &st) != 0) return {0, 0};
  return {st.st_mode & S_IFMT, st.st_rdev};
}

TEST(AudioWavOption, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
  testing_support::TempFolder dir, data;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "folder");
  // A node like /dev/full, made here: replacing the system's own was the fault.
  const bool device = ::mknod((dir / "device").c_str(), S_IFCHR | 0600, ::makedev(1, 7)) == 0;
  int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "socket").string();
  // sun_path is a small fixed array. The strict comparison leaves room for the closing zero, which
  // the zeroed address already supplies.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  // Binding is what creates the socket's node in the folder.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::vector<std::string> targets = {"fifo", "folder", "socket"};
  // Making a device node usually needs root, so this case joins only when mknod worked.
  if (device) targets.push_back("device");

  for (const std::string& name : targets) {
    SCOPED_TRACE(name);
    const auto path = dir / name;
    const auto before = nodeAt(path);
    // The run keeps its data in a second folder, so that `dir` holds nothing but the nodes and its
    // names can be compared exactly at the end.
    testing_support::ProgramRun r = testing_support::runProgram(
        VELORA_BINARY,
        {"--headless", "--scene", "audio-demo", "--frames", "30", "--data-dir", data.path().string(), "--audio-wav",
         path.string()},
        data.path());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("velora: --audio-wav: cannot replace " + path.string() + ": not a regular file"),
              std::string::npos)
        << r.err;
    // Same kind and same device number as before the run, so the node was neither removed nor
    // replaced by a file.
    EXPECT_EQ(nodeAt(path), before);
  }
  ::close(sock);
  std::set<std::string> expected(targets.begin(), targets.end());
  EXPECT_EQ(dir.names(), expected) << "no temporary file is left beside them";
  // Skipping comes last, so the checks on the other kinds have already counted.
  if (!device) GTEST_SKIP() << "no device node could be made here (not root); the others were tried";
}

TEST(AudioWavOption, ALinkPlantedBesideTheTargetIsNeverWrittenThrough) {
  testing_support::TempFolder dir;
  testing_support::writeBytes(dir / "victim", "someone else's file");
  // The old writer opened "<FILE>.part" with fopen, following a link planted there.
  std::filesystem::create_symlink(dir / "victim", dir / "run.wav.part");
  testing_support::ProgramRun r = testing_support::runProgram(
      VELORA_BINARY,
      {"--headless", "--scene", "audio-demo", "--frames", "30", "--data-dir", (dir / "data").string(), "--audio-wav",
       (dir / "run.wav").string()},
      dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // A write that followed the link would have replaced this text.
  EXPECT_EQ(testing_support::readBytes(dir / "victim"), "someone else's file");
  // The link itself must survive too: the program may neither delete it nor rename over it.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "run.wav.part"));
  engine::WavData wav;
  std::string why;
  EXPECT_TRUE(engine::readWav(dir / "run.wav", wav, why)) << why;
  EXPECT_NE(r.err.find("to " + (dir / "run.wav").string()), std::string::npos) << "the message names the file asked for";
}

TEST(AudioWavOption, OnlyARunThatIsHeardMakesItsSounds) {
  testing_support::TempFolder dir;
  const std::string data = "--data-dir '" + dir.path().string() + "'";
  // The two runs differ only in --audio-wav and share one data folder. The silent one has to go
  // first, because the second fills "sounds" and would hide anything the first had made.
  int code = runVelora("--headless --stage forest --autopilot --seconds 3 --seed 1 " + data, dir / "err.txt");
  ASSERT_EQ(code, 0) << testing_support::readBytes(dir / "err.txt");
  EXPECT_FALSE(std::filesystem::exists(dir / "sounds")) << "sounds made for nobody";

  code = runVelora("--headless --stage forest --autopilot --seconds 3 --seed 1 " + data + " --audio-wav '" +
                       (dir / "run.wav").string() + "'",
                   dir / "err.txt");
  ASSERT_EQ(code, 0) << testing_support::readBytes(dir / "err.txt");
  std::size_t kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "sounds")) kept += e.path().extension() == ".sound";
  // A lower bound, so the test still holds if the stage comes to play more sounds.
  EXPECT_GE(kept, 3u) << "the engine, the tyres and the wind, kept for the next start";
}

} // namespace
