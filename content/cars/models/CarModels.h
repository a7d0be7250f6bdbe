#pragma once
// The car families' body and wheel models, built in code. Every call makes a
// template (an inactive object kept across scene loads) for a CarConfiguration's
// Body or Wheel to point at; CarBodyView shows copies of them on the car.
//
// Body colours come from a colour variant's swatches: [0] paint, [1] second tone
// (two-tone, stripes, wing or seats, by family), [2] trim (bumpers, mirrors,
// skirts), [3] rims; missing swatches take the family's own colours.
#include "content/cars/models/CarModelFit.h"
#include "engine/render/Color.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace velora {
class CarConfiguration;
}

namespace content {

/// The families that have models, in the showroom's order: "ae86", "kite",
/// "boxer", "ronin", "tempest", "raijin".
std::vector<std::string_view> carModelFamilies();
/// The wheel places a family's body is drawn around; a record with these fits best.
/// An unknown family logs a warning and gives the ae86's.
CarModelFit carModelFit(std::string_view family);

/// A family's body in the given swatches, its arches over the wheels of `fitTo`
/// (else the family's own wheel places). Names ignore letter case; an unknown
/// family logs a warning and shows the ae86.
engine::GameObject& buildCarBody(engine::World& world, std::string_view family,
                                 std::span<const engine::Color> colors,
                                 const velora::CarConfiguration* fitTo = nullptr);
/// A family's wheel: diameter 1, spinning about x, outer face towards -x.
engine::GameObject& buildCarWheel(engine::World& world, std::string_view family,
                                  std::span<const engine::Color> colors);
/// The look of a car the player does not own: the same silhouette in flat dark
/// grey, without lights, stripes or other details.
engine::GameObject& buildBlankedCarBody(engine::World& world, std::string_view family,
                                        const velora::CarConfiguration* fitTo = nullptr);
engine::GameObject& buildBlankedCarWheel(engine::World& world, std::string_view family);

/// Points the record's Body and Wheel at new models of the family in the record's
/// own Colors, fitted to its wheels.
void applyCarLook(engine::World& world, velora::CarConfiguration& record, std::string_view family);
/// The same with the blanked look (for a family's BlankedConfiguration).
void applyBlankedCarLook(engine::World& world, velora::CarConfiguration& record, std::string_view family);

} // namespace content
