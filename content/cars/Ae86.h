#pragma once
// The first car: a light rear-wheel-drive hatchback tuned to drift.
namespace engine {
class World;
}
namespace velora {
class CarConfiguration;
}

namespace content {

/// The world's "ae86" record under the resources folder "Cars", made on first use
/// together with its body and wheel templates.
velora::CarConfiguration& ae86(engine::World& world);

} // namespace content
