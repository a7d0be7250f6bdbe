#pragma once
// A headless world with the interface and a scripted pointer, and helpers to
// build elements in canvas units.
#include "engine/core/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "support/TestWorld.h"

#include <memory>

namespace ui_test {

using namespace engine;
using namespace engine::ui;

struct UiFixture {
  testing_support::TestWorld world;
  ScriptedInput* input = nullptr;
  Interface& ui = world.module<Interface>();

  explicit UiFixture(int width = 800, int height = 600) {
    auto in = std::make_unique<ScriptedInput>();
    input = in.get();
    input->setScreenSize(width, height);
    world.setInputBackend(std::move(in));
    world.input().screenWidth = width;
    world.input().screenHeight = height;
  }

  /// A canvas whose units are pixels at the reference size (800 x 600 by default).
  GameObject& canvas(int order = 0, Vec2 reference = Vec2(800, 600)) {
    return createCanvas(world, "Canvas", order, reference);
  }
  /// An element with an image (a touch target), placed by anchors, pivot, position and size.
  GameObject& panel(Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& go = createElement(world, "Panel", parent, size);
    RectTransform& r = rectOf(go);
    r.setAnchors(anchorMin, anchorMax);
    r.setPivot(pivot);
    r.setAnchoredPosition(position);
    go.addComponent<engine::ui::Image>();
    return go;
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
  }
  long nextFrame() const { return world.time().frameCount() + 1; }
};

} // namespace ui_test
