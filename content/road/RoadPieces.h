#pragma once
// The road piece templates of a stage, built in code from its recipes (the generator
// mirrors them for the other side), and its rear barrier.
#include "road/VeloraRoadSection.h"

#include <vector>

namespace engine {
class World;
class Transform;
class GameObject;
}

namespace content {

struct StageRoadStyle;
struct PieceRecipe;

/// Every template of the stage, inactive, under `parent`, in recipe order.
std::vector<velora::VeloraRoadSection*> BuildRoadPieceTemplates(engine::World& world, engine::Transform* parent,
                                                                const StageRoadStyle& style);
/// The default stage's templates.
std::vector<velora::VeloraRoadSection*> BuildRoadPieceTemplates(engine::World& world, engine::Transform* parent);

/// One template from a recipe, in the stage's cross-section, surfaces and colours.
velora::VeloraRoadSection& BuildRoadPiece(engine::World& world, engine::Transform* parent,
                                          const StageRoadStyle& style, const PieceRecipe& recipe);

/// A wall across the whole road just behind its origin; placed at a piece's start it
/// closes the road behind that piece.
engine::GameObject& BuildRearBarrier(engine::World& world, engine::Transform* parent, const StageRoadStyle& style);
engine::GameObject& BuildRearBarrier(engine::World& world, engine::Transform* parent);

} // namespace content
