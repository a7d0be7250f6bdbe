// Batching the interface: few draw calls for a full screen, alpha from canvas
// groups, canvases in sorting order, masks as clips and stencil runs, material
// properties reaching the back end, world-space canvases in camera views.
#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace ui_test {
namespace {

using UiImage = engine::ui::Image;

// Adds a reusable draw list to the interface fixture. draw() empties it and collects the screen
// canvases anew, so what it returns is one picture and not a sum of several. The reference is to
// the same list each time: a second draw() replaces what an earlier reference shows. The size of
// 800 by 600 gives one pixel per canvas unit.
struct DrawFixture : UiFixture {
  ScreenDrawList list;
  const ScreenDrawList& draw() {
    list.clear();
    ui.drawScreen(list, 800, 600);
    return list;
  }
  SpritePtr sprite() {
    // Four bytes for each of 16 x 16 pixels. Static, so the pixels outlive the call.
    static const std::uint8_t px[16 * 16 * 4] = {};
    return ui.addSprite("blank", 16, 16, px, Vec4(4.0f));
  }
};

TEST(Drawing, AScreenOfImagesAndTextsIsAFewDrawCalls) {
  DrawFixture f;
  GameObject& root = f.canvas();
  SpritePtr s = f.sprite();
  for (int i = 0; i < 100; ++i) {
    // A grid of ten by ten with steps of 8 and 6 units, far less than the panel size of 70 by 50.
    // Neighbours overlap, so the drawing order matters and the kinds cannot simply be sorted
    // apart.
    GameObject& p = f.panel(root.transform(), {0, 0}, {0, 0}, {0, 0}, {8.0f * (i % 10), 6.0f * (i / 10)}, {70, 50});
    auto* img = p.getComponent<UiImage>();
    if (i % 2) img->setSprite(s);
    // Even panels are plain colour; odd ones carry the sprite, half of them sliced (1, 5, 9) and
    // half simple (3, 7, 11).
    img->setType(i % 4 == 1 ? ImageType::sliced : ImageType::simple);
    GameObject& label = createElement(f.world, "Label", p.transform());
    rectOf(label).stretch();
    label.addComponent<engine::ui::Text>().setText("Item " + std::to_string(i));
  }
  f.frame();
  // Sprites, glyphs and plain colours share the atlas: one run unless a page fills.
  EXPECT_LE(f.ui.lastFrameStats().drawCalls, static_cast<int>(f.ui.atlas().pageCount()));
  // One image and one text for each of the 100 panels.
  EXPECT_EQ(f.ui.lastFrameStats().graphics, 200);
}

TEST(Drawing, CanvasGroupsFadeWhatLiesBelowThem) {
  DrawFixture f;
  GameObject& root = f.canvas();
  GameObject& holder = f.panel(root.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  holder.getComponent<UiImage>()->setColor(Color(1, 1, 1, 0.5f));
  GameObject& inner = f.panel(holder.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  auto& group = holder.addComponent<CanvasGroup>();
  group.alpha = 0.5f;
  f.frame();
  const ScreenDrawList& l = f.draw();
  ASSERT_EQ(l.vertices().size(), 8u);
  // Alpha is the top byte of the packed colour. 0.5 x 0.5 x 255 = 63.75 rounds to 64, so the group
  // also fades the image on its own object. The inner panel, opaque itself, gets 127.5, rounded to
  // 128.
  EXPECT_EQ(l.vertices()[0].color >> 24, 64u) << "half of half";
  EXPECT_EQ(l.vertices()[4].color >> 24, 128u);
  group.alpha = 0.0f;
  // No frame runs after the change: the group's alpha is read at drawing time.
  EXPECT_TRUE(f.draw().empty()) << "an invisible group draws nothing";
  (void)inner;
}

TEST(Drawing, CanvasesDrawInSortingOrderOverEachOther) {
  DrawFixture f;
  // Created first but sorted last, so creation order alone would put it underneath.
  GameObject& top = f.canvas(999);
  GameObject& game = f.canvas(0);
  f.panel(top.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}).getComponent<UiImage>()->setColor(Color(1, 0, 0, 1));
  f.panel(game.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}).getComponent<UiImage>()->setColor(Color(0, 1, 0, 1));
  f.frame();
  const ScreenDrawList& l = f.draw();
  // Four vertices for each panel, so index 4 begins the second canvas.
  ASSERT_EQ(l.vertices().size(), 8u);
  EXPECT_EQ(l.vertices()[0].color, color::pack(Color(0, 1, 0, 1))) << "the game canvas first";
  EXPECT_EQ(l.vertices()[4].color, color::pack(Color(1, 0, 0, 1))) << "the transition canvas over it";
}

TEST(Drawing, MasksClipOrStencilWhatTheyHold) {
  DrawFixture f;
  GameObject& root = f.canvas();
  GameObject& clip = f.panel(root.transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  clip.addComponent<RectMask>();
  // Stretched over its parent and 50 units larger, so it sticks out by 25 on each side and has
  // something to be cut.
  f.panel(clip.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {50, 50});
  GameObject& round = f.panel(root.transform(), {0, 0}, {0, 0}, {0, 0}, {400, 100}, {100, 100});
  round.addComponent<Mask>().showMaskGraphic = false;
  GameObject& inside = f.panel(round.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  GameObject& cutout = f.panel(round.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  auto outside = std::make_shared<Material>();
  // Comes out as the notEqual comparison in the fourth command, which draws this panel only
  // outside the mask's shape.
  outside->setInt("StencilComp", 6);
  cutout.getComponent<UiImage>()->setMaterial(outside);
  (void)inside;
  f.frame();
  const auto& cmds = f.draw().commands();
  // One clipped run and four for the round mask. A change of stencil state ends a run, so those
  // four cannot be merged.
  ASSERT_EQ(cmds.size(), 5u);
  // The clip and what it holds: one run cut to its rectangle.
  EXPECT_TRUE(cmds[0].clipped);
  // Two rectangles of six indices: the clip's own image and the panel in it.
  EXPECT_EQ(cmds[0].indexCount, 12u);
  EXPECT_EQ(cmds[0].clip.x, 100.0f);
  EXPECT_EQ(cmds[0].clip.width, 200.0f);
  // The round mask: raise the stencil (no colour), draw inside it, outside it, then lower it again.
  EXPECT_EQ(cmds[1].effect.op, StencilOp::increment);
  EXPECT_FALSE(cmds[1].effect.colorWrite);
  EXPECT_EQ(cmds[2].effect.compare, StencilCompare::equal);
  // One mask deep, so the stencil holds 1 inside the shape. The closing decrement brings it back
  // to 0 for whatever is drawn later.
  EXPECT_EQ(cmds[2].effect.reference, 1);
  EXPECT_EQ(cmds[3].effect.compare, StencilCompare::notEqual);
  EXPECT_EQ(cmds[4].effect.op, StencilOp::decrement);
  EXPECT_TRUE(f.list.usesStencil());
}

TEST(Drawing, ABlurMaterialsRadiusScalesWithTheCanvas) {
  // The plain fixture is used because draw() in the other is tied to 800 by 600.
  UiFixture f(1600, 1200); // twice the reference: two pixels per unit
  GameObject& root = f.canvas();
  GameObject& backdrop = f.panel(root.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  auto blur = std::make_shared<Material>();
  blur->setInt("Radius", 3);
  backdrop.getComponent<UiImage>()->setMaterial(blur);
  f.frame();
  ScreenDrawList list;
  f.ui.drawScreen(list, 1600, 1200);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].effect.blurRadius, 6);
  blur->setInt("Radius", 0); // the popup's blur eased out
  // Without clearing, commands()[0] would still be the first picture's command with its radius of
  // 6. The new radius is picked up without a frame.
  list.clear();
  f.ui.drawScreen(list, 1600, 1200);
  EXPECT_EQ(list.commands()[0].effect.blurRadius, 0);
}

TEST(Drawing, WorldSpaceCanvasesJoinTheCameraViewWhereTheirObjectIs) {
  UiFixture f;
  GameObject& cam = f.world.createObject("Camera");
  auto& camera = cam.addComponent<Camera>();
  GameObject& car = f.world.createObject("Car");
  GameObject& canvas = f.world.createObject("WorldCanvas", &car.transform());
  canvas.setLayer(kInterfaceLayer);
  canvas.addComponent<RectTransform>().setSizeDelta({2, 2});
  canvas.addComponent<Canvas>().renderMode = RenderMode::worldSpace;
  f.panel(canvas.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  // Moved after the canvas was built, so the vertices must follow the parent's transform.
  car.transform().setPosition({0, 1, 10});
  f.frame();
  ViewPacket view;
  f.ui.addWorldCanvases(camera, view);
  // Two triangles without shared corners, unlike the four vertices of a panel in the screen list.
  ASSERT_EQ(view.interfaceVertices.size(), 6u);
  ASSERT_EQ(view.interfaceBatches.size(), 1u);
  EXPECT_NEAR(view.interfaceVertices[0].position.z, 10.0f, 1e-4f);
  // The canvas is 2 units high and centred on the car at y = 1, so its lower edge lies at 0.
  EXPECT_NEAR(view.interfaceVertices[0].position.y, 0.0f, 1e-4f);
  // Cameras that do not see the interface layer leave it out; none of it reaches the screen list.
  camera.cullingMask = ~(1u << kInterfaceLayer);
  // A fresh packet, so that nothing gathered for the first view can be mistaken for this one.
  ViewPacket other;
  f.world.frame(1.0f / 60.0f);
  f.ui.addWorldCanvases(camera, other);
  EXPECT_TRUE(other.interfaceVertices.empty());
  ScreenDrawList list;
  f.ui.drawScreen(list, 800, 600);
  EXPECT_TRUE(list.empty());
}

} // namespace
} // namespace ui_test
