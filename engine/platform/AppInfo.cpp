/*
 * Answers come from macros set by the build, so both are fixed once the program is compiled.
 */
#include "engine/platform/AppInfo.h"

#ifndef VELORA_VERSION
#error "the build passes VELORA_VERSION"
#endif

namespace engine {

std::string_view AppInfo::version() { return VELORA_VERSION; }

bool AppInfo::isDevelopmentBuild() {
#if defined(VELORA_DEBUG_BUILD) && VELORA_DEBUG_BUILD
  return true;
#else
  return false;
#endif
}

} // namespace engine
