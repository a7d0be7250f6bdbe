// The per-installation identifier.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceId.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// Checks that an installation gets one random-looking identifier and keeps it. A DeviceId reads
// the file in its folder, or makes an identifier and stores it with a newline when there is none;
// a later object on the same folder then gives the same value. Damaged files are moved aside with
// a warning before a new identifier is stored. A copy that does not own the folder, or has no
// folder, still gets a valid value but stores nothing.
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
  // Besides empty and plain wrong text, these miss the valid form narrowly: 31 hex digits instead
  // of 32, 32 digits in uppercase, and 40 lowercase digits.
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
    // With the new identifier's file taken out of the set, the single name left is the copy that
    // was moved aside.
    names.erase(DeviceId::kFileName);
    EXPECT_EQ(names.begin()->rfind("device-id.damaged-", 0), 0u);
    EXPECT_EQ(readBytes(dir / *names.begin()), bytes);
    EXPECT_EQ(DeviceId(dir.path()).value(), id.value());
  }
}

TEST(DeviceId, CopyThatDoesNotOwnTheFolderReadsButWritesNothing) {
  const std::string stored = DeviceId::generate();
  for (const std::optional<std::string>& bytes : {std::optional<std::string>(stored + "\n"),
                                                  std::optional<std::string>("damaged"), std::optional<std::string>()}) {
    SCOPED_TRACE(bytes ? *bytes : "no file");
    TempFolder dir;
    if (bytes) writeBytes(dir / DeviceId::kFileName, *bytes);
    LogCapture log;
    DeviceId id(dir.path(), false);
    EXPECT_TRUE(DeviceId::isValid(id.value()));
    // An empty optional compares unequal to any string, so the no-file case expects false here
    // just as the damaged one does.
    EXPECT_EQ(id.value() == stored, bytes == stored + "\n");
    EXPECT_EQ(id.isStored(), bytes == stored + "\n");
    EXPECT_EQ(dir.names(), bytes ? std::set<std::string>{DeviceId::kFileName} : std::set<std::string>{});
    if (bytes) {
      EXPECT_EQ(readBytes(dir / DeviceId::kFileName), *bytes);
    }
    // Even the damaged file gives no warning here, unlike in a copy that owns the folder.
    EXPECT_TRUE(log.lines().empty());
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
