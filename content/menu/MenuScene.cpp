/*
 * Builds the main menu as one inactive tree, links its controller, view and layout to their parts,
 * and activates it last. The 3D studio is made before the interface, because the controller needs
 * its podium and the showroom needs the rest. The coin counter born in the top bar is passed on to
 * the stage list and the showroom. The question before quitting is a separate screen drawn above,
 * tied to the menu through one component on the menu's root.
 */
#include "content/menu/MenuScene.h"

#include "content/menu/MenuLayout.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MenuSprites.h"
#include "content/menu/MenuStudio.h"
#include "content/menu/QuitQuestion.h"
#include "content/menu/StagePictures.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "menu/Controller.h"
#include "menu/StageButton.h"
#include "menu/StagesView.h"
#include "menu/View.h"
#include "ui/TextNumberLerp.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;
using namespace engine::ui;
namespace menu = velora::VeloraMenuUI;

// The anchors are shares of the parent and the offsets are distances from them. The top bar, with
// anchors (0, 1) to (1, 1) and a lower offset of -76, becomes a strip of full width and 76 units
// high along the top edge.
void placeRect(GameObject& element, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
  RectTransform& r = build::rectOf(element);
  r.setAnchors(anchorMin, anchorMax);
  r.setOffsetMin(offsetMin);
  r.setOffsetMax(offsetMax);
}

namespace {

// Opaque, and used for the amount in the top bar.
const Color kCoinGold{1.0f, 0.80f, 0.22f, 1.0f};

/// The focus starts on the first stage, so Enter plays at once; set once the buttons exist.
struct FirstStageFocusSettings {
  Handle<menu::StagesView> stages;
};
class FirstStageFocus : public WithSettings<Component, FirstStageFocusSettings> {
public:
  void start() override {
    // The scope is looked for upwards, since this component sits on the menu's root inside the
    // screen.
    FocusScope* scope = gameObject().getComponentInParent<FocusScope>();
    // With no scope, a lost list or no buttons, the focus is left as it was.
    if (menu::StagesView* list = stages.get(); list && scope && !list->buttons.empty())
      if (menu::StageButton* first = list->buttons.front().get()) scope->firstSelected = first->ButtonComponent();
  }
};

/// The coins, the title and the settings button; returns the coin counter.
velora::TextNumberLerp& buildTopBar(Build& root, menu::Controller& controller, GameObject*& barObject) {
  const Theme& theme = root.theme();
  Build bar = root.panel("TopBar", PanelRole::field);
  placeRect(bar.object(), Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.0f, -MenuLayout::kTopBar), Vec2(0.0f));
  // Handed back through the parameter because build() later moves the bar behind its siblings in
  // order, which draws it on top.
  barObject = &bar.object();
  // The theme's background at 70% brightness and 94% opacity, so the bar stands out from the page
  // under it.
  bar.object().getComponent<ui::Image>()->setColor(Color(Vec3(theme.colors.background) * 0.7f, 0.94f));
  Build pill = bar.panel("Coins", PanelRole::raised).place(Place::left, Vec2(14.0f, 0.0f)).size(176.0f, 50.0f);
  pill.image(kCoinIcon).place(Place::left, Vec2(10.0f, 0.0f)).size(32.0f, 32.0f);
  Piece<Text> amount = pill.text("0", TextRole::heading, TextAnchor::middleLeft);
  // The icon ends at 10 + 32 = 42 units, so starting the text at 50 leaves 8 between them; the
  // other offsets keep it inside the pill.
  placeRect(amount.object(), Vec2(0.0f), Vec2(1.0f), Vec2(50.0f, 0.0f), Vec2(-10.0f, 0.0f));
  amount->setColor(kCoinGold);
  auto& coins = amount.object().addComponent<velora::TextNumberLerp>();
  // The counter writes to this text, so it is linked here, while the menu is still inactive.
  coins._text = amount.get();
  coins.speed = 4.0f;
  bar.text("VELORA", TextRole::title).free().place(Place::center).size(200.0f, 50.0f);
  Piece<Button> gear = bar.iconButton(kGearIcon).place(Place::right, Vec2(-14.0f, 0.0f)).size(54.0f, 54.0f);
  gear.object().setName("SettingsButton");
  // The callback keeps a handle and tests it, so a click after the controller has gone does
  // nothing.
  gear->onClick.subscribe(controller, [c = Handle<menu::Controller>(controller)] {
    if (menu::Controller* m = c.get()) m->LoadSettings();
  });
  return coins;
}

/// "Leave Velora?" over the menu, built hidden.
GameObject& buildQuitQuestion(World& world, QuitQuestion& quit) {
  const Theme& theme = veloraTheme();
  ScreenOptions options;
  // Above the menu's own order of 10, so the question covers it.
  options.sortingOrder = 20;
  options.backdrop = theme.colors.scrim; // the menu dims behind the question
  Build screen = Build::screen(world, theme, "QuitUI", options);
  Build card = screen.panel("Card").width(420.0f).place(Place::center).column().pad(28.0f).fitHeight();
  card.text("Leave Velora?", TextRole::title).height(48.0f);
  card.text("Your coins and cars are saved.", TextRole::caption).height(30.0f);
  card.space(8.0f);
  Build answers = card.box("Answers").row().height(theme.spacing.controlHeight);
  // Each callback below takes its own copy of this handle and looks the component up when it is
  // called.
  Handle<QuitQuestion> q(quit);
  Piece<Button> stay = answers.button("Stay", {}, ButtonRole::primary).grow();
  stay.object().setName("StayButton");
  stay->onClick.subscribe(quit, [q] {
    if (QuitQuestion* k = q.get()) k->Stay();
  });
  Piece<Button> leave = answers.button("Quit", {}, ButtonRole::danger).grow();
  leave.object().setName("QuitButton");
  leave->onClick.subscribe(quit, [q] {
    if (QuitQuestion* k = q.get()) k->Quit();
  });
  if (FocusScope* scope = screen.focusScope()) {
    // The focus starts on the harmless answer, so confirming at once keeps the game running; going
    // back gives the same answer.
    scope->firstSelected = stay.get();
    scope->onBack.subscribe(quit, [q] {
      if (QuitQuestion* k = q.get()) k->Stay();
    });
  }
  // The whole screen is switched, backdrop included. Hiding the card alone would leave the menu
  // dimmed.
  GameObject& canvas = screen.wholeScreen().object();
  canvas.setActive(false);
  return canvas;
}

void build(World& world) {
  renderStagePictures(world);
  MenuStudio studio = buildMenuStudio(world);
  Interface& ui = world.module<Interface>();
  // The sprites are registered before the screens that name them are built.
  addInterfaceSprites(ui);
  addMenuSprites(ui);
  const Theme& theme = veloraTheme();

  ScreenOptions options;
  options.sortingOrder = 10;
  options.backdrop = theme.colors.background;
  Build screen = Build::screen(world, theme, "MenuUI", options);
  // Built inactive: its parts wake once every link between them is set.
  Build root = screen.box("Menu").fill();
  root.object().setActive(false);
  auto& controller = root.object().addComponent<menu::Controller>();
  // The studio builder sets the podium on every call, so it can be dereferenced here.
  controller.podium = *studio.podium;
  auto& view = root.object().addComponent<menu::View>();
  auto& layout = root.object().addComponent<MenuLayout>();
  // The layout measures the root, which fills the screen's box, and picks the wide or the upright
  // arrangement from its size.
  layout.canvas = root.rect();
  Build large = root.box("CarViewMaxSize").fill();
  Build small = root.box("CarViewMinSize").fill();
  // The view and the layout share these two rectangles. Filling the root is only their starting
  // state: the layout places them anew when it starts and whenever the size changes.
  view.carViewMaxSize = large.rect();
  view.carViewMinSize = small.rect();
  layout.largeExtent = large.rect();
  layout.smallExtent = small.rect();

  // Holds references to the components just added, so both builders work on the same controller,
  // view and layout.
  MenuParts parts{root, controller, view, layout};
  GameObject* bar = nullptr;
  velora::TextNumberLerp& coins = buildTopBar(root, controller, bar);
  menu::StagesView& stages = buildStageList(parts, coins);
  buildShowroom(parts, studio, coins);
  // The bar's coins are wanted first; the bar itself draws over the rest.
  bar->transform().setSiblingIndex(static_cast<int>(root.object().transform().childCount()) - 1);
  root.object().addComponent<FirstStageFocus>().stages = stages;

  auto& quit = root.object().addComponent<QuitQuestion>();
  // The link runs both ways: the answers call the component, and the component shows and hides the
  // screen returned here.
  quit.question = buildQuitQuestion(world, quit);
  if (FocusScope* scope = screen.focusScope())
    scope->onBack.subscribe(quit, [q = Handle<QuitQuestion>(quit)] {
      // Back on the menu opens the question; the question's own scope turns back into Stay.
      if (QuitQuestion* k = q.get()) k->Ask();
    });
  root.object().setActive(true);
}

} // namespace

void registerMenuScene(SceneRegistry& registry) {
  registry.add("menu", build, "the main menu: the showroom, the stage list and the coins");
}

} // namespace content
