// Where saves live, and making the folder.
#include "engine/platform/DataFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using testing_support::ScopedEnv;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// Checks how the data folder is chosen and created. Resolving takes the command line's folder
// first, then XDG_DATA_HOME, then HOME, then the user database, and returns a path with an error
// text that stays empty on success. Creating makes the missing parents too, and refuses unusable
// paths with a message that names the reason or the path. The tests set the environment
// themselves, so the results do not depend on who runs them.
struct ResolveCase {
  const char* name;
  const char* overrideDir;
  // No value means the variable is not set at all, which is a separate case from one set to an
  // empty string.
  std::optional<std::string> xdg;
  std::optional<std::string> home;
  const char* expected;
};

TEST(DataFolder, ResolvesFromTheCommandLineThenXdgThenHome) {
  const std::vector<ResolveCase> cases = {
      {"--data-dir wins", "/tmp/saves", "/x/data", "/home/p", "/tmp/saves"},
      {"--data-dir may be relative", "saves", "/x/data", "/home/p", "saves"},
      {"XDG_DATA_HOME", "", "/x/data", "/home/p", "/x/data/velora"},
      {"relative XDG_DATA_HOME is ignored", "", "x/data", "/home/p", "/home/p/.local/share/velora"},
      {"empty XDG_DATA_HOME is ignored", "", "", "/home/p", "/home/p/.local/share/velora"},
      {"no XDG_DATA_HOME", "", std::nullopt, "/home/p", "/home/p/.local/share/velora"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    std::string error;
    EXPECT_EQ(DataFolder::resolve(c.overrideDir, error), std::filesystem::path(c.expected));
    EXPECT_TRUE(error.empty()) << error;
  }
}

TEST(DataFolder, WithoutHomeFallsBackToTheUserDatabase) {
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  std::string error;
  std::filesystem::path p = DataFolder::resolve("", error);
  const passwd* user = getpwuid(getuid());
  // getpwuid returns null for a user without an entry, as can happen in a container. Which branch
  // runs therefore depends on the machine, and both outcomes are checked.
  if (user && user->pw_dir && user->pw_dir[0] == '/') {
    EXPECT_EQ(p, std::filesystem::path(user->pw_dir) / ".local/share/velora");
  } else {
    EXPECT_TRUE(p.empty());
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
  }
}

TEST(DataFolder, CreatesMissingFoldersPrivately) {
  TempFolder tmp;
  const auto target = tmp / "a/b/velora";
  std::string error;
  ASSERT_TRUE(DataFolder::create(target, error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(target));
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions; 0700 lets only the owner in.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(DataFolder::create(target, error)) << "an existing folder is fine: " << error;
}

TEST(DataFolder, ReportsAFolderThatCannotBeMade) {
  TempFolder tmp;
  writeBytes(tmp / "file", "x");
  // The first target is itself a file, the second needs that file to be a folder. They fail at
  // different points, and both errors must name the path.
  for (const auto& target : {tmp / "file", tmp / "file/velora"}) {
    std::string error;
    EXPECT_FALSE(DataFolder::create(target, error)) << target;
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  }
}

TEST(DataFolder, APathTooLongForTheSystemIsRefusedBeforeAnyFolderIsMade) {
  // It made 2,035 nested folders before failing, with a 12 KB message.
  TempFolder tmp;
  std::string deep = tmp.path().string();
  // Each round adds two bytes, so the path grows by 4200 and passes 4095 whatever the temporary
  // folder is called, while every added name stays short.
  for (int i = 0; i < 2100; ++i) deep += "/a";
  struct Case {
    const char* name;
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {"deep", deep, "the system takes paths of up to 4095 bytes"},
      {"a long name", tmp / std::string(300, 'n') / "velora", "the system takes names of up to 255 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DataFolder::create(c.path, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The deep path alone is over 4200 bytes, so a message that quoted it in full would fail here.
    EXPECT_LT(error.size(), 400u) << error;
    EXPECT_TRUE(tmp.names().empty()) << "nothing was made";
  }
}

} // namespace
