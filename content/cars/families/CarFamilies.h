#pragma once
// The purchasable cars: ae86 first (free), then five more at rising prices, each
// with its colour variants, a blanked look and the stats of the menu.
#include <vector>

namespace engine {
class World;
}
namespace velora {
class CarFamily;
}

namespace content {

/// Registers the families (folder "Cars/Families") and their variant records
/// ("Cars/Variants") on the first call; later calls return the same ones.
std::vector<velora::CarFamily*> carFamilies(engine::World& world);

} // namespace content
