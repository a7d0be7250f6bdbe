// The per-installation identifier.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceId.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

TEST(DeviceId, MadeOnceAndKeptAcrossRuns) {
  TempFolder dir;
  LogCapture log;
  const std::string first = DeviceId(dir.path()).value();
  EXPECT_TRUE(DeviceId::isValid(first)) << first;
  EXPECT_EQ(DeviceId(dir.path()).value(), first);
  EXPECT_EQ(readBytes(dir / DeviceId::kFileName), first + "\n");
  EXPECT_TRUE(log.lines().empty());

  TempFolder other;
  EXPECT_NE(DeviceId(other.path()).value(), first); // another installation
}

TEST(DeviceId, DamagedFileIsKeptAsideAndReplaced) {
  const std::vector<std::string> damaged = {
      "", "hello", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789ABCDEF", std::string(40, 'a'),
  };
  for (const auto& bytes : damaged) {
    SCOPED_TRACE(bytes);
    TempFolder dir;
    writeBytes(dir / DeviceId::kFileName, bytes);
    LogCapture log;
    DeviceId id(dir.path());
    EXPECT_TRUE(DeviceId::isValid(id.value()));
    EXPECT_TRUE(id.isStored());
    EXPECT_TRUE(log.contains("device id:", LogLevel::warning));
    auto names = dir.names();
    ASSERT_EQ(names.size(), 2u);
    names.erase(DeviceId::kFileName);
    EXPECT_EQ(names.begin()->rfind("device-id.damaged-", 0), 0u);
    EXPECT_EQ(readBytes(dir / *names.begin()), bytes);
    EXPECT_EQ(DeviceId(dir.path()).value(), id.value());
  }
}

TEST(DeviceId, WithoutAFolderEachRunHasItsOwn) {
  World world;
  const DeviceId& a = world.addModule(std::make_unique<DeviceId>(std::filesystem::path()));
  EXPECT_TRUE(DeviceId::isValid(a.value()));
  EXPECT_FALSE(a.isStored());
  EXPECT_NE(DeviceId(std::filesystem::path()).value(), a.value());
}

} // namespace
