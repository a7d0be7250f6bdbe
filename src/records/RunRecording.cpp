/*
 * Compares against explicit character ranges, so the locale plays no part and capitals, dots and
 * slashes fail.
 */
#include "records/RunRecording.h"

namespace velora {

bool IsRecordingName(std::string_view name) {
  if (name.empty() || name.size() > RunRecording::kMaxNameLength) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

} // namespace velora
