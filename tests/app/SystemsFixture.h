#pragma once
// A world with the game's systems on a data folder in a temporary directory, so no
// test sees another's record or settings. restart() ends the world and starts a
// new one on the same folder, as quitting and starting the game again would.
#include "app/GameSystems.h"
#include "content/systems/SystemsTemplate.h"
#include "engine/Services.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Preferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

inline content::SystemsConfig testSystemsConfig() {
  content::SystemsConfig c;
  c.developmentCoins = false; // tests see the record as a player's build would
  return c;
}

class SystemsWorld {
public:
  struct Options {
    content::SystemsConfig config = testSystemsConfig();
    /// Empty: a temporary folder of its own.
    std::filesystem::path folder;
  };
  explicit SystemsWorld(content::SystemsConfig config = testSystemsConfig()) : config_(config) { start(); }
  explicit SystemsWorld(const Options& options) : config_(options.config), folderOverride_(options.folder) { start(); }
  ~SystemsWorld() { world_.reset(); }

  engine::World& world() { return *world_; }
  engine::Preferences& preferences() { return world_->module<engine::Preferences>(); }
  const std::filesystem::path& folder() const { return folderOverride_.empty() ? folder_.path() : folderOverride_; }
  const std::string& deviceId() { return world_->module<engine::DeviceId>().value(); }

  /// The started system; fails the test when it is not there.
  template <class T>
  T& system() {
    T* t = T::Instance();
    EXPECT_NE(t, nullptr);
    if (!t) throw std::runtime_error("system missing");
    return *t;
  }

  /// Ends this world (the store writes what is unsaved, as on quit) and starts anew.
  void restart() {
    world_.reset();
    start();
  }

private:
  void start() {
    world_ = std::make_unique<engine::World>();
    engine::addEngineServices(*world_, {folder()});
    content::installGameSystems(*world_, config_);
  }

  TempFolder folder_;
  content::SystemsConfig config_;
  std::filesystem::path folderOverride_;
  std::unique_ptr<engine::World> world_;
};

} // namespace testing_support
