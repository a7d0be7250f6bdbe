/*
 * Builds the menu's scrolling list of stages as one column, filled from top to bottom: a spacer, a
 * marker, the card of today's challenge and a template stage button. The public function makes the
 * list under the menu's root, then hands references to its parts to the view, the layout and the
 * snapping component, which work on the same objects from then on. The two helpers each add one
 * card to the column they are given, so the order in which they are called is the order on screen.
 * A StagesView on the root receives the template, the controller and the coin counter, and is
 * returned to the caller.
 */
#include "content/menu/MenuLayout.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MenuSprites.h"
#include "content/menu/StagePictures.h"
#include "content/ui/Sprites.h"
#include "menu/Controller.h"
#include "menu/DailyEntry.h"
#include "menu/StageButton.h"
#include "menu/StagesScrollSnap.h"
#include "menu/StagesView.h"
#include "menu/View.h"
#include "ui/ContinuousSquashStretch.h"
#include "ui/TextNumberLerp.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace content {

using namespace engine;
using namespace engine::ui;
namespace menu = velora::VeloraMenuUI;

namespace {

// Shared by the daily card and the stage template, so both keep the same height. The pictures are
// 100 units high, which leaves 12 above and below.
constexpr float kButtonHeight = 124.0f;
// Also tints the trophy and the daily card's name, so a change here shows in three places.
const Color kPriceTag = color::hex(0xFFCC38);
const Color kPriceInk = color::hex(0x2A1D03);

/// The template every stage button is copied from, in the child layout StageButton
/// reads: picture, name, (trophy, best), price tag (its price on its first child's first child).
menu::StageButton& stagePrototype(Build& column) {
  const Theme& theme = column.theme();
  Interface& ui = column.world().module<Interface>();
  Build card = column.panel("StagePrototype", PanelRole::raised).height(kButtonHeight);
  auto& button = card.object().addComponent<Button>();
  button.targetGraphic = card.object().getComponent<ui::Image>();
  button.colors = theme.buttons.states;

  // Children are found by position, so the order of creation matters: an element inserted before
  // the price tag would shift those after it. The picture ends at 12 + 176 = 188, and the texts
  // start at 204, 16 units further right.
  Build picture = card.box("Picture").place(Place::left, Vec2(12.0f, 0.0f)).size(176.0f, 100.0f);
  picture.object().addComponent<RawImage>().raycastTarget = false;
  Piece<Text> name = card.text("Stage", TextRole::heading, TextAnchor::lowerLeft);
  placeRect(name.object(), Vec2(0.0f, 0.5f), Vec2(1.0f, 1.0f), Vec2(204.0f, 2.0f), Vec2(-16.0f, -14.0f));
  name->setFontSize(theme.fontSizes.heading * 1.1f);

  Build best = card.box("Best");
  // Lower half of the card. The right edge stops 150 units short because the price tag takes up 14
  // + 126 = 140 there, leaving a gap of 10.
  placeRect(best.object(), Vec2(0.0f, 0.0f), Vec2(1.0f, 0.5f), Vec2(204.0f, 14.0f), Vec2(-150.0f, -4.0f));
  best.image(kTrophyIcon, kPriceTag).place(Place::left).size(26.0f, 26.0f);
  Piece<Text> score = best.text("0", TextRole::label, TextAnchor::middleLeft);
  placeRect(score.object(), Vec2(0.0f), Vec2(1.0f), Vec2(36.0f, 0.0f), Vec2(0.0f));
  score->setColor(theme.colors.inkMuted);

  Build tag = card.panel("PriceTag", PanelRole::raised).place(Place::right, Vec2(-14.0f, -22.0f)).size(126.0f, 44.0f);
  tag.object().getComponent<ui::Image>()->setColor(kPriceTag);
  tag.object().getComponent<ui::Image>()->raycastTarget = false;
  // This box adds the level of nesting that StageButton expects; a text placed directly on the tag
  // would not be found.
  Build price = tag.box("Price").fill();
  Piece<Text> priceText = price.text("$0", TextRole::heading);
  priceText->setColor(kPriceInk);

  auto& pulse = card.object().addComponent<velora::ContinuousSquashStretch>();
  pulse._minLocalScale = Vec3(0.97f);
  pulse._maxLocalScale = Vec3(1.03f);
  // Switched off in the template, so a button keeps still until its pulse is enabled; the scale
  // limits lie 3% either side of full size.
  pulse.setEnabled(false);
  auto& stage = card.object().addComponent<menu::StageButton>();
  stage.lockedIcon = ui.findSprite(kLockIcon);
  return stage;
}

/// Today's challenge above the stages, laid out as a stage button is.
void dailyCard(Build& column) {
  const Theme& theme = column.theme();
  Build card = column.panel("DailyEntry", PanelRole::raised).height(kButtonHeight);
  auto& button = card.object().addComponent<Button>();
  button.targetGraphic = card.object().getComponent<ui::Image>();
  button.colors = theme.buttons.states;
  auto& entry = card.object().addComponent<menu::DailyEntry>();
  // DailyEntry gets its button, picture and texts as references, and the texts start empty until
  // it has something to show.
  entry.button = button;

  Build picture = card.box("Picture").place(Place::left, Vec2(12.0f, 0.0f)).size(176.0f, 100.0f);
  auto& image = picture.object().addComponent<RawImage>();
  image.raycastTarget = false;
  entry.picture = image;
  Piece<Text> name = card.text("", TextRole::heading, TextAnchor::lowerLeft);
  placeRect(name.object(), Vec2(0.0f, 0.5f), Vec2(1.0f, 1.0f), Vec2(204.0f, 2.0f), Vec2(-16.0f, -14.0f));
  name->setFontSize(theme.fontSizes.heading * 1.1f);
  name->setColor(kPriceTag);
  entry.stageText = name.get();
  Piece<Text> best = card.text("", TextRole::label, TextAnchor::middleLeft);
  placeRect(best.object(), Vec2(0.0f, 0.25f), Vec2(1.0f, 0.5f), Vec2(204.0f, 0.0f), Vec2(-16.0f, 0.0f));
  entry.bestText = best.get();
  Piece<Text> ghost = card.text("", TextRole::caption, TextAnchor::middleLeft);
  placeRect(ghost.object(), Vec2(0.0f, 0.0f), Vec2(1.0f, 0.25f), Vec2(204.0f, 10.0f), Vec2(-16.0f, 0.0f));
  ghost->setColor(theme.colors.inkMuted);
  entry.ghostText = ghost.get();
}

} // namespace

menu::StagesView& buildStageList(MenuParts& m, velora::TextNumberLerp& coins) {
  // Drawn before the showroom, so the showroom covers the list's upper part while it is large.
  Piece<ScrollRect> list = m.root.scrollList("StageList");
  list.object().getComponent<ui::Image>()->setColor(color::clear); // takes the drags between buttons
  list->movementType = MovementType::elastic;
  Build column = list.inside();
  if (auto* group = column.object().getComponent<VerticalLayoutGroup>()) {
    group->padding = {16.0f, 16.0f, 10.0f, 24.0f};
    group->spacing = 12.0f;
    group->setDirty();
  }
  // Room above the first button while the showroom is large; the marker below it
  // is the list's top as the menu measures it.
  Build spacer = column.space(0.0f);
  spacer.object().setName("Spacer");
  // Must follow the spacer: as the spacer grows, it pushes the marker down together with the
  // cards, so the measured top stays right above the first card.
  Build top = column.space(0.0f);
  top.object().setName("ListTop");
  m.view.stagesScrollRect = list.get();
  m.view.stagesContent = top.rect();
  m.view.stagesRectTransform = list.rect();
  m.layout.stageList = list.rect();
  // The layout keeps the LayoutElement rather than the rectangle, since the column's layout group
  // places the spacer and its height is what makes the room.
  m.layout.stageSpacer = spacer.object().getComponent<LayoutElement>();
  auto& snap = list.object().addComponent<menu::StagesScrollSnap>();
  snap.view = m.view;
  snap.snapSpeed = 2.5f;

  dailyCard(column);
  menu::StageButton& prototype = stagePrototype(column);
  auto& stages = m.root.object().addComponent<menu::StagesView>();
  stages.controller = m.controller;
  stages.stagePrototype = prototype;
  stages.coinCounter = coins;
  return stages;
}

} // namespace content
