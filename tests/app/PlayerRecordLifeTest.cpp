// The player record over whole runs of the game: quitting and starting again, and
// a process killed at any moment while it changes scenes (the record and the
// generation kept beside it stay whole).
#include "app/MySceneManager.h"
#include "app/SystemsFixture.h"
#include "engine/Services.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "inventory/GameSettings.h"
#include "inventory/PlayerInventory.h"
#include "inventory/PrefsJsonDataPersistor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velora;
using engine::LogCapture;
using testing_support::SystemsWorld;
using testing_support::TempFolder;

constexpr float kFrame = 1.0f / 60.0f;

// Must run on each new world before the first scene change, since a scene is found by its
// registered name.
void registerScenes(engine::World& world) {
  for (const char* name : {"menu", "forest", "settings"})
    world.sceneRegistry().add(name, [](engine::World& w) { w.createObject("scene content"); });
}

/// Frames until the scene manager is idle again.
void settle(engine::World& world, MySceneManager& manager) {
  // Waits for both, as a load can be pending while the panel stands still. The limit of 240
  // frames, four seconds of game time, lets a change that hangs end in a failed check and not in
  // an endless loop.
  for (int i = 0; i < 240 && (manager.animateDirection != 0 || world.isLoadPending()); ++i) world.frame(kFrame);
}

void expectEveryRecordKey(const engine::Preferences& prefs) {
  // Checks that each key is there, not what it holds, so a record written in part shows up as a
  // missing key.
  for (const char* key : PrefsJsonDataPersistor::kKeys) EXPECT_TRUE(prefs.hasKey(key)) << key;
}

TEST(PlayerRecordLife, AfterScenesAndAQuitTheNextStartHasItAllAsLeft) {
  SystemsWorld w;
  {
    engine::World& world = w.world();
    registerScenes(world);
    MySceneManager& manager = w.system<MySceneManager>();
    auto& inventory = w.system<PlayerInventory>();
    auto& settings = w.system<GameSettings>();
    manager.ChangeScene("forest");
    settle(world, manager);
    inventory.Coins().SetValue(2500);
    // Stored as "Forest" and read back below as "forest": stage names are matched ignoring case.
    inventory.TrySetHighScore("Forest", 1234);
    manager.ChangeScene("settings", false);
    settle(world, manager);
    settings.steeringSensitivity = 8;
    settings.MusicVolume = 0.25f;
    settings.SaveSettings();
    manager.UnloadScene();
    settle(world, manager);
    manager.ChangeScene("menu");
    settle(world, manager);
  }
  w.restart();
  expectEveryRecordKey(w.preferences());
  // Fetched again because restart() destroyed the old world and its systems. The earlier
  // references sit in a block of their own so that none can be used after that.
  auto& inventory = w.system<PlayerInventory>();
  EXPECT_EQ(inventory.Coins().GetValue(), 2500);
  EXPECT_EQ(inventory.GetHighScore("forest"), 1234);
  EXPECT_EQ(w.system<GameSettings>().steeringSensitivity, 8);
  EXPECT_EQ(w.system<GameSettings>().MusicVolume, 0.25f);
}

/// The child: the game on `folder`, changing scenes and earning a coin at every
/// change until it is killed. It writes a byte to `ready` after its first save.
[[noreturn]] void changeScenesUntilKilled(const std::filesystem::path& folder, int ready) {
  engine::log::setEcho(false);
  engine::World world;
  engine::addEngineServices(world, {folder});
  content::installGameSystems(world, testing_support::testSystemsConfig());
  registerScenes(world);
  auto* manager = MySceneManager::Instance();
  auto* inventory = PlayerInventory::Instance();
  // _exit and not exit, because a forked child would otherwise run the test program's exit
  // handlers and flush its copied output buffers. The codes 3 and 4 reach the parent in the wait
  // status.
  if (!manager || !inventory) _exit(3);
  const char* scenes[] = {"forest", "menu"};
  for (long i = 0;; ++i) {
    // Earned before the change, so the save made by that change includes it.
    inventory->Coins().Add(1);
    // Every third round puts settings on top and takes it away again, so kills also land in that
    // path. Rounds 0 to 5 go forest, menu, settings, menu, forest, settings.
    if (i % 3 == 2) {
      manager->ChangeScene("settings", false);
      settle(world, *manager);
      manager->UnloadScene();
    } else {
      manager->ChangeScene(scenes[i % 2]);
    }
    settle(world, *manager);
    // Sent once the first change has settled, so the parent never kills a game that has saved
    // nothing yet.
    if (i == 0 && ::write(ready, "x", 1) != 1) _exit(4);
  }
}

TEST(PlayerRecordLife, AProcessKilledWhileChangingScenesAlwaysLeavesAWholeRecord) {
  // VELORA_KILL_TRIALS sets how many: 200 take a few seconds; under the
  // sanitizers each start is slow, so fewer there.
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kDefaultTrials = 30;
#else
  constexpr int kDefaultTrials = 200;
#endif
  const char* env = std::getenv("VELORA_KILL_TRIALS");
  const int trials = env ? std::max(1, std::atoi(env)) : kDefaultTrials;
  TempFolder folder;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
  int lastCoins = 0;
  for (int trial = 0; trial < trials; ++trial) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipeFds[0]);
      changeScenesUntilKilled(folder.path(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char byte = 0;
    const bool started = ::read(pipeFds[0], &byte, 1) == 1;
    ::close(pipeFds[0]);
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(started) << "trial " << trial << ": the game did not start (status " << status << ")";

    // What the next start finds: a whole record, nothing moved aside, the coins of some save.
    LogCapture log;
    SystemsWorld::Options options;
    options.folder = folder.path();
    SystemsWorld next(options);
    expectEveryRecordKey(next.preferences());
    const int coins = next.system<PlayerInventory>().Coins().GetValue();
    EXPECT_GE(coins, lastCoins) << "trial " << trial << ": coins were lost";
    lastCoins = coins;
    EXPECT_FALSE(log.contains("damaged")) << "trial " << trial;
    EXPECT_FALSE(log.contains("Could not deserialize")) << "trial " << trial;

    // The generation kept beside it is whole too, and at most one save behind.
    const auto previous = folder.path() / engine::Preferences::kPreviousFileName;
    if (std::filesystem::exists(previous)) {
      TempFolder alone;
      std::filesystem::copy_file(previous, alone / engine::Preferences::kFileName);
      SystemsWorld::Options fromPrevious;
      fromPrevious.folder = alone.path();
      SystemsWorld older(fromPrevious);
      expectEveryRecordKey(older.preferences());
      const int previousCoins = older.system<PlayerInventory>().Coins().GetValue();
      EXPECT_LE(previousCoins, coins) << "trial " << trial;
      EXPECT_GE(previousCoins, coins - 1) << "trial " << trial << ": more than one save behind";
    }
    if (HasFailure()) break;
  }
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) names.insert(e.path().filename().string());
  for (const std::string& n : names) EXPECT_EQ(n.find(".damaged"), std::string::npos) << n;
}

} // namespace
