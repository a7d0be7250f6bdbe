#pragma once
// One car family's look: the wheel places its body is drawn around, its default
// colours, its wheel and the drawing of its body.
#include "content/cars/models/CarModelFit.h"
#include "content/cars/models/CarPalette.h"
#include "content/cars/models/WheelModel.h"

#include <span>
#include <string_view>

namespace content {

class CarShape;

struct FamilyModel {
  std::string_view name;
  /// The wheels the body is drawn around (a record's own wheels move it).
  CarModelFit fit;
  CarPalette palette;
  WheelStyle wheel;
  void (*drawBody)(CarShape& shape) = nullptr;
};

const FamilyModel& ae86Model();
const FamilyModel& kiteModel();
const FamilyModel& boxerModel();
const FamilyModel& roninModel();
const FamilyModel& tempestModel();
const FamilyModel& raijinModel();

/// Every family with a model, in the showroom's order.
std::span<const FamilyModel* const> familyModels();

} // namespace content
