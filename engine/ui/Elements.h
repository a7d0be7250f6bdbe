#pragma once
// Building interface trees in code: a canvas, and elements under it (scene
// objects with a RectTransform, on the interface layer).
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine {
class World;
}

namespace engine::ui {

/// The layer interface objects live on ("UI").
inline constexpr int kInterfaceLayer = 5;

/// A screen-space canvas scaled from a reference resolution, matched on width by default.
GameObject& createCanvas(World& world, std::string name, int sortingOrder = 0,
                         Vec2 referenceResolution = Vec2(800.0f, 600.0f), float matchWidthOrHeight = 0.0f);
/// An element under a parent, centred, of the given size.
GameObject& createElement(World& world, std::string name, Transform& parent, Vec2 size = Vec2(100.0f));
/// The element's rectangle (it has one: made by createElement or createCanvas).
RectTransform& rectOf(GameObject& element);

} // namespace engine::ui
