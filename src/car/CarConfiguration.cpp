/*
 * Fills a new record with its default surface rows and finds the row for a given surface.
 */
#include "car/CarConfiguration.h"

namespace velora {

CarConfiguration::CarConfiguration()
    : SurfaceTypeConfigurations{{SurfaceType::none, 0.0f, 0.0f},
                                {SurfaceType::unspecified, 0.1f, 0.1f},
                                {SurfaceType::tarmac, 1.0f, 1.0f},
                                {SurfaceType::dirt, 0.5f, 0.5f}} {}

const SurfaceTypeConfiguration& CarConfiguration::GetSurfaceTypeConfiguration(SurfaceType surfaceType) const {
  for (const SurfaceTypeConfiguration& c : SurfaceTypeConfigurations)
    if (c.SurfaceType == surfaceType) return c;
  // With the default row's type left at none, CarController counts a wheel on an unlisted surface
  // as airborne for downforce.
  return SurfaceTypeConfigurationDefault;
}

} // namespace velora
