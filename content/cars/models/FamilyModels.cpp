/*
 * Holds the table that name lookups and listings walk through, filled on the first call and shared
 * afterwards.
 */
#include "content/cars/models/FamilyModel.h"

#include <array>

namespace content {

std::span<const FamilyModel* const> familyModels() {
  static const std::array<const FamilyModel*, 6> all = {&ae86Model(),  &kiteModel(),    &boxerModel(),
                                                        &roninModel(), &tempestModel(), &raijinModel()};
  return all;
}

} // namespace content
