/*
 * Finds the per-user data folder and makes it on disk. resolve() only works out a path, from the
 * override, then the environment, then the user database; create() takes such a path, checks its
 * length limits and builds it folder by folder. Both report failure through `error`, and an empty
 * path from resolve() is refused by create().
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/TextEncoding.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string homeFromUserDatabase() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf may give -1 for no fixed limit, hence the fallback size. The entry's strings lie in
  // this buffer, so the folder is copied out before it goes.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

} // namespace

std::filesystem::path DataFolder::resolve(std::string_view overrideDir, std::string& error) {
  if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  std::filesystem::path xdg = environment("XDG_DATA_HOME");
  // An unset variable gives an empty path, which is not absolute, and so falls through to HOME.
  if (xdg.is_absolute()) return xdg / kAppFolderName;
  std::filesystem::path home = environment("HOME");
  if (!home.is_absolute()) home = homeFromUserDatabase();
  if (!home.is_absolute()) {
    error = "no home folder found (set HOME or XDG_DATA_HOME, or pass --data-dir)";
    return {};
  }
  return home / ".local" / "share" / kAppFolderName;
}

bool DataFolder::create(const std::filesystem::path& path, std::string& error) {
  if (path.empty()) {
    error = "no data folder given";
    return false;
  }
  // A path the system cannot take is refused before a single folder is made for it.
  const std::string& text = path.native();
  // PATH_MAX counts the terminating zero: at 4096 the longest path accepted is 4095 bytes.
  if (text.size() >= PATH_MAX) {
    error = "cannot use data folder " + shownPath(text) + ": the system takes paths of up to " +
            std::to_string(PATH_MAX - 1) + " bytes";
    return false;
  }
  for (const auto& part : path) {
    if (part.native().size() > NAME_MAX) {
      error = "cannot use data folder " + shownPath(text) + ": the system takes names of up to " +
              std::to_string(NAME_MAX) + " bytes, and one of its folders is named with " +
              std::to_string(part.native().size());
      return false;
    }
  }
  // Missing folders are made private (0700), parents included, as for any per-user data.
  std::filesystem::path partial;
  // For "/a/b" the steps are "/", "/a" and "/a/b", so each parent exists before its child.
  for (const auto& part : path) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create data folder " + shownPath(text) + ": " + std::strerror(errno);
      if (partial != path) error += " (at " + shownPath(partial.native()) + ")";
      return false;
    }
  }
  std::error_code ec;
  // EEXIST above also passes for a plain file, which is caught here.
  if (!std::filesystem::is_directory(path, ec)) {
    error = "cannot use data folder " + shownPath(text) + ": not a folder";
    return false;
  }
  return true;
}

} // namespace engine
