#pragma once
// The game system that holds every car family, set in the systems template.
#include "app/GameSystem.h"
#include "inventory/CarFamily.h"

#include <vector>

namespace velora {

struct CarInventoryGSSettings {
  std::vector<CarFamily*> Cars;
};

class CarInventoryGS : public engine::WithSettings<GameSystem<CarInventoryGS>, CarInventoryGSSettings> {
public:
  const std::vector<CarFamily*>& GetAllCarFamilies() const { return Cars; }
};

} // namespace velora
