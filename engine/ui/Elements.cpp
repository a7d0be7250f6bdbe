/*
 * Builds interface objects in code: a canvas object carrying its rectangle, scaler and canvas, and
 * plain elements that hang under a parent. Both return the new object, so callers can add graphics
 * to it.
 */
#include "engine/ui/Elements.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine::ui {

GameObject& createCanvas(World& world, std::string name, int sortingOrder, Vec2 reference, float match) {
  GameObject& go = world.createObject(std::move(name));
  go.setLayer(kInterfaceLayer);
  // Canvas::awake links to a RectTransform, so the rectangle goes on first.
  go.addComponent<RectTransform>();
  auto& scaler = go.addComponent<CanvasScaler>();
  scaler.uiScaleMode = ScaleMode::scaleWithScreenSize;
  scaler.referenceResolution = reference;
  scaler.matchWidthOrHeight = match;
  go.addComponent<Canvas>().sortingOrder = sortingOrder;
  return go;
}

GameObject& createElement(World& world, std::string name, Transform& parent, Vec2 size) {
  GameObject& go = world.createObject(std::move(name), &parent);
  // Taken from the parent, so a tree moved to another layer gets new elements there too.
  go.setLayer(parent.gameObject().layer());
  go.addComponent<RectTransform>().setSizeDelta(size);
  return go;
}

RectTransform& rectOf(GameObject& element) {
  auto* r = element.getComponent<RectTransform>();
  VELORA_ASSERT(r != nullptr, "an interface element has a RectTransform");
  return *r;
}

} // namespace engine::ui
