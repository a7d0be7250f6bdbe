// Pointer routing over the interface: topmost element first, canvas order,
// canvas-group blocking, masks, and a press on a button that becomes a scroll.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {
namespace {

/// A button that notes its events.
struct ButtonProbe {
  Button* button = nullptr;
  int clicks = 0, downs = 0, ups = 0;
  std::vector<Connection> links;
  explicit ButtonProbe(GameObject& go) {
    button = &go.addComponent<Button>();
    links.push_back(button->onClick.connect([this] { ++clicks; }));
    links.push_back(button->pointerDown.connect([this](const PointerEventData&) { ++downs; }));
    links.push_back(button->pointerUp.connect([this](const PointerEventData&) { ++ups; }));
  }
};

/// Taps at a point: down this frame, up the next.
void tap(UiFixture& f, Vec2 at) {
  long n = f.nextFrame();
  f.input->touchDown(n, 0, at);
  f.input->touchUp(n + 1, 0);
  f.frame(2);
}

TEST(PointerRouting, AClickNeedsPressAndReleaseOverTheButton) {
  UiFixture f;
  GameObject& root = f.canvas();
  ButtonProbe b(f.panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}));
  f.frame();
  tap(f, {400, 300});
  EXPECT_EQ(b.clicks, 1);
  EXPECT_EQ(b.downs, 1);
  EXPECT_EQ(b.ups, 1);

  // Pressed on it, released beside it: up but no click.
  long n = f.nextFrame();
  f.input->touchDown(n, 0, {400, 300});
  f.input->touchMove(n + 1, 0, {700, 300});
  f.input->touchUp(n + 2, 0);
  f.frame(3);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_EQ(b.ups, 2);

  // The mouse clicks as a touch does; a disabled button takes no click.
  n = f.nextFrame();
  f.input->mouseMove(n, {420, 310});
  f.input->mouseDown(n, {420, 310});
  f.input->mouseUp(n + 1);
  f.frame(2);
  EXPECT_EQ(b.clicks, 2);
  b.button->setInteractable(false);
  tap(f, {400, 300});
  EXPECT_EQ(b.clicks, 2);
}

TEST(PointerRouting, TheKeysSteeringFingerPressesNothing) {
  UiFixture f;
  GameObject& root = f.canvas();
  ButtonProbe b(f.panel(root.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0})); // the whole screen
  f.frame();
  long n = f.nextFrame();
  f.input->keyDown(n, Key::right);
  f.input->keyUp(n + 20, Key::right);
  f.frame(60);
  EXPECT_EQ(b.downs, 0);
  EXPECT_EQ(b.clicks, 0);
}

TEST(PointerRouting, TheHigherSortingOrderIsHitFirst) {
  UiFixture f;
  GameObject& top = f.canvas(5);
  GameObject& bottom = f.canvas(1); // made later, drawn below
  ButtonProbe high(f.panel(top.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}));
  ButtonProbe low(f.panel(bottom.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}));
  f.frame();
  tap(f, {100, 100});
  EXPECT_EQ(high.clicks, 1);
  EXPECT_EQ(low.clicks, 0);
  // Reordered at run time.
  bottom.getComponent<Canvas>()->sortingOrder = 9;
  tap(f, {100, 100});
  EXPECT_EQ(low.clicks, 1);
  EXPECT_EQ(high.clicks, 1);
}

TEST(PointerRouting, ACanvasGroupCanLetTouchesThroughOrForbidInteraction) {
  UiFixture f;
  GameObject& root = f.canvas();
  ButtonProbe below(f.panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}));
  // A later sibling covering it: drawn on top, it takes the touch.
  GameObject& cover = f.panel(root.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  f.frame();
  tap(f, {400, 300});
  EXPECT_EQ(below.clicks, 0);

  auto& group = cover.addComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  tap(f, {400, 300});
  EXPECT_EQ(below.clicks, 1) << "a group that does not block lets the touch through";

  // A non-interactable group above the button: it is hit but does nothing.
  GameObject& holder = createElement(f.world, "Holder", root.transform(), {800, 600});
  below.button->transform().setParent(&holder.transform(), false);
  holder.addComponent<CanvasGroup>().interactable = false;
  f.frame();
  tap(f, {400, 300});
  EXPECT_EQ(below.clicks, 1);
  EXPECT_EQ(f.ui.raycast({400, 300}), &below.button->gameObject());
}

TEST(PointerRouting, AMaskHidesWhatItClipsFromPointers) {
  UiFixture f;
  GameObject& root = f.canvas();
  // A 200 x 200 window at the centre; the button inside hangs 100 units out of its right edge.
  GameObject& window = f.panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200});
  window.addComponent<RectMask>();
  ButtonProbe b(f.panel(window.transform(), {1, .5f}, {1, .5f}, {.5f, .5f}, {0, 0}, {200, 50}));
  f.frame();
  tap(f, {550, 300}); // on the button, outside the window
  EXPECT_EQ(b.clicks, 0);
  tap(f, {480, 300}); // on the button, inside the window
  EXPECT_EQ(b.clicks, 1);
}

TEST(PointerRouting, ADragThatStartsOnAButtonBecomesAScroll) {
  UiFixture f;
  GameObject& root = f.canvas();
  GameObject& view = f.panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {300, 300});
  view.addComponent<RectMask>();
  auto& scroll = view.addComponent<ScrollRect>();
  scroll.horizontal = false;
  GameObject& content = createElement(f.world, "Content", view.transform(), {300, 1000});
  RectTransform& cr = rectOf(content);
  cr.setAnchors({0, 1}, {1, 1});
  cr.setPivot({.5f, 1});
  cr.setSizeDelta({0, 1000});
  scroll.content = cr;
  ButtonProbe b(f.panel(content.transform(), {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -20}, {200, 80}));
  std::vector<std::string> drags;
  auto l1 = scroll.onBeginDragEvent.connect([&](const PointerEventData&) { drags.push_back("begin"); });
  auto l2 = scroll.onEndDragEvent.connect([&](const PointerEventData&) { drags.push_back("end"); });
  f.frame();
  // The button's centre: 20 + 40 units below the top of the 300-unit view.
  Vec2 on(400, 450 - 60);
  long n = f.nextFrame();
  f.input->touchDown(n, 0, on);
  for (int i = 1; i <= 6; ++i) f.input->touchMove(n + i, 0, on + Vec2(0, 10.0f * static_cast<float>(i)));
  f.input->touchUp(n + 7, 0);
  f.frame(8);
  EXPECT_EQ(b.clicks, 0) << "a drag is no click";
  EXPECT_EQ(b.downs, 1);
  EXPECT_EQ(b.ups, 1) << "the button lets go when the drag starts";
  EXPECT_EQ(drags, (std::vector<std::string>{"begin", "end"}));
  // The content followed the finger from where the drag began (past the threshold), and glides on.
  EXPECT_GT(cr.anchoredPosition().y, 45.0f);
  EXPECT_LT(cr.anchoredPosition().y, 70.0f);

  // Below the drag threshold it stays a click (on the part of the button still in view).
  float y = cr.anchoredPosition().y;
  n = f.nextFrame();
  Vec2 now = on + Vec2(0, 30);
  f.input->touchDown(n, 0, now);
  f.input->touchMove(n + 1, 0, now + Vec2(0, 4));
  f.input->touchUp(n + 2, 0);
  f.frame(3);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_NEAR(cr.anchoredPosition().y, y, 1.0f);
}

TEST(PointerRouting, TheMouseEntersAndLeavesElements) {
  UiFixture f;
  GameObject& root = f.canvas();
  GameObject& go = f.panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100});
  auto& button = go.addComponent<Button>();
  f.frame();
  long n = f.nextFrame();
  f.input->mouseMove(n, {400, 300});
  f.input->mouseMove(n + 1, {10, 10});
  f.frame();
  EXPECT_TRUE(button.isHighlighted());
  EXPECT_TRUE(f.ui.isPointerOverInterface());
  EXPECT_EQ(go.getComponent<engine::ui::Image>()->tint(), button.colors.highlighted);
  f.frame();
  EXPECT_FALSE(button.isHighlighted());
  EXPECT_FALSE(f.ui.isPointerOverInterface());
}

TEST(PointerRouting, AFingerGoneWithoutAWordLeavesWhatItWasOver) {
  UiFixture f;
  GameObject& root = f.canvas();
  auto& button = f.panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}).addComponent<Button>();
  f.frame();
  struct Case {
    const char* what;
    Vec2 downAt;
  } cases[] = {
      {"pressed on the button", {400, 300}},
      {"pressed beside it, then slid over it", {700, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    long n = f.nextFrame();
    f.input->touchDown(n, 0, c.downAt);
    f.input->touchMove(n + 1, 0, {400, 300});
    f.frame(2);
    ASSERT_TRUE(button.isHighlighted());
    // The finger is no longer reported, with no ended phase (the window lost it).
    f.input->at(f.nextFrame(), [](InputState& s) { s.touches.clear(); });
    f.frame();
    EXPECT_FALSE(button.isHighlighted());
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(button.targetGraphic->tint(), button.colors.normal);
  }
}

} // namespace
} // namespace ui_test
