/*
 * Gives surface types printable names; a value outside the enum, such as 7, reads as
 * "unspecified".
 */
#include "car/SurfaceType.h"

namespace velora {

const char* ToString(SurfaceType type) {
  switch (type) {
    case SurfaceType::tarmac: return "tarmac";
    case SurfaceType::dirt: return "dirt";
    case SurfaceType::unspecified: return "unspecified";
    case SurfaceType::none: return "none";
  }
  return "unspecified";
}

} // namespace velora
