#pragma once
// The game system that holds every car family, set in the systems template.
#include "app/GameSystem.h"
#include "inventory/CarFamily.h"

#include <vector>

namespace velora {

class CarInventoryGS : public GameSystem<CarInventoryGS> {
public:
  std::vector<CarFamily*> Cars;
  const std::vector<CarFamily*>& GetAllCarFamilies() const { return Cars; }
};

} // namespace velora
