/*
 * Builds user interface elements as children of an existing element and dresses them in a theme's
 * colours, sizes and sprites. A screen starts as a canvas; from there container calls return a new
 * Build for the child, while widget calls return a Piece that pairs the element with its main
 * component. Placement runs through the free functions in the build namespace, which write both
 * the RectTransform, used outside a layout group, and the LayoutElement, read inside one. Builds
 * keep plain pointers to the element and the theme, so both must outlive them. Order matters: a
 * row or column has to exist before padding, alignment, growth or text is asked for, since those
 * look for the group when called.
 */
#include "engine/ui/Build.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CycleButton.h"
#include "engine/ui/Elements.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Interface.h"
#include "engine/ui/KitSprites.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Motion.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwitchLook.h"

#include <algorithm>

namespace engine::ui {
namespace build {
namespace {

// Gets the element's LayoutElement or adds one, so that size, grow and free called on the same
// element all write to a single component.
LayoutElement& layoutElement(GameObject& e) {
  auto* le = e.getComponent<LayoutElement>();
  return le ? *le : e.addComponent<LayoutElement>();
}

// The same get-or-add for other component types; the type must be one that can be added without
// arguments.
template <class T>
T& component(GameObject& e) {
  auto* c = e.getComponent<T>();
  return c ? *c : e.addComponent<T>();
}

/// The axis the parent's row (0) or column (1) runs along, or -1 outside one.
int groupAxis(GameObject& e) {
  // A root element has no parent and counts as being outside a group.
  Transform* parent = e.transform().parent();
  auto* g = parent ? parent->gameObject().getComponent<LayoutGroup>() : nullptr;
  if (!g) return -1;
  // Any group that is not horizontal is treated as a column.
  return dynamic_cast<HorizontalLayoutGroup*>(g) ? 0 : 1;
}

// Turns a place into a normalised point of the parent, x to the right and y up, so the top edge is
// 1 and the bottom edge 0. place() uses the same point as the pivot.
Vec2 anchorOf(Place p) {
  switch (p) {
    case Place::center: return {0.5f, 0.5f};
    case Place::top: return {0.5f, 1.0f};
    case Place::bottom: return {0.5f, 0.0f};
    case Place::left: return {0.0f, 0.5f};
    case Place::right: return {1.0f, 0.5f};
    case Place::topLeft: return {0.0f, 1.0f};
    case Place::topRight: return {1.0f, 1.0f};
    case Place::bottomLeft: return {0.0f, 0.0f};
    case Place::bottomRight: return {1.0f, 0.0f};
  }
  // Reached only by a value outside the enumerators; it falls back to the centre.
  return {0.5f, 0.5f};
}

} // namespace

// The ui:: qualifier is needed: an unqualified call here would find this function itself and
// recurse without end.
RectTransform& rectOf(GameObject& e) { return ui::rectOf(e); }

// Records the size twice: as sizeDelta for an element placed by anchors, and as the preferred size
// for one arranged by a group. The two axes are handled independently.
void size(GameObject& e, float w, float h) {
  RectTransform& r = rectOf(e);
  LayoutElement& le = layoutElement(e);
  float wanted[2] = {w, h};
  for (int axis = 0; axis < 2; ++axis) {
    // A negative value leaves the axis untouched, anchors included; width() and height() pass -1
    // for the other side. Zero is a real size.
    if (wanted[axis] < 0.0f) continue;
    // A fixed size: an axis that stretched with the parent stops doing so.
    Vec2 lo = r.anchorMin(), hi = r.anchorMax();
    if (lo[axis] != hi[axis]) {
      // Both anchors meet at their midpoint, so 0 and 1 become 0.5. With no span left between the
      // anchors, sizeDelta is the size itself rather than a difference from the parent's.
      lo[axis] = hi[axis] = (lo[axis] + hi[axis]) * 0.5f;
      r.setAnchors(lo, hi);
    }
    Vec2 sd = r.sizeDelta();
    sd[axis] = wanted[axis];
    r.setSizeDelta(sd);
    (axis == 0 ? le.preferredWidth : le.preferredHeight) = wanted[axis];
    float& least = axis == 0 ? le.minWidth : le.minHeight;
    // Lowers the minimum when it exceeds the new size, and never raises it. With a minimum height
    // of 60, height(44) brings it down to 44, as the old minimum would otherwise outweigh the
    // smaller preferred size; height(80) leaves it at 60.
    least = std::min(least, wanted[axis]);
  }
  le.setDirty();
}

void at(GameObject& e, Vec2 p) { rectOf(e).setAnchoredPosition(p); }

// Anchor and pivot share one point, so a zero offset puts the element's own corner or side on the
// parent's. At topRight, an offset of (-10, -10) moves it 10 units inside both edges.
void place(GameObject& e, Place where, Vec2 offset) {
  RectTransform& r = rectOf(e);
  Vec2 a = anchorOf(where);
  r.setAnchors(a, a);
  r.setPivot(a);
  r.setAnchoredPosition(offset);
}

// Stretches the element over its parent less the four insets, given as left, top, right, bottom.
// Negative insets let it reach past the parent, which the card's shadow relies on.
void fill(GameObject& e, float left, float top, float right, float bottom) {
  RectTransform& r = rectOf(e);
  r.setAnchors(Vec2(0.0f), Vec2(1.0f));
  r.setPivot(Vec2(0.5f));
  r.setAnchoredPosition(Vec2(0.0f));
  // With stretched anchors sizeDelta is added to the parent's size, so the insets are summed and
  // negated. Insets of left 10 and right 30 in a parent 100 wide give -40, a width of 60.
  r.setSizeDelta(Vec2(-(left + right), -(top + bottom)));
  // Unequal insets move the centre by half their difference. Left 10 and right 30 give -10: a 60
  // wide element centred at 40 of 100 spans 10 to 70. The vertical term is bottom minus top
  // because y points up.
  r.setAnchoredPosition(Vec2((left - right) * 0.5f, (bottom - top) * 0.5f));
}

// Sets the weight only along the parent group's axis, so growing in a row does not also claim
// height. Outside a group the axis is -1 and both weights are set, so the parent's row() or
// column() should come first.
void grow(GameObject& e, float weight) {
  LayoutElement& le = layoutElement(e);
  int axis = groupAxis(e);
  if (axis != 1) le.flexibleWidth = weight;
  if (axis != 0) le.flexibleHeight = weight;
  le.setDirty();
}

// Takes the element out of its parent's layout, leaving its anchors and offsets in charge.
void free(GameObject& e) {
  layoutElement(e).ignoreLayout = true;
  layoutElement(e).setDirty();
}

Motion& motion(GameObject& e) { return component<Motion>(e); }
CanvasGroup& group(GameObject& e) { return component<CanvasGroup>(e); }

} // namespace build

// ---------------------------------------------------------------- set-up

Build::Build(GameObject& element, const Theme& theme) : Placing<Build>(element, theme) { addKitSprites(ui()); }

Interface& Build::ui() const { return object_->world().module<Interface>(); }

// The new element becomes a child of this one. Inner parts of a widget, such as an icon or a knob,
// call createElement directly because their parent is the widget.
GameObject& Build::element(std::string name) { return createElement(world(), std::move(name), object_->transform()); }

// Tells whether this element arranges its children; a disabled group counts as none. text() uses
// it to choose between stretching and leaving the size to the group.
bool Build::inGroup() const {
  auto* g = object_->getComponent<LayoutGroup>();
  return g && g->enabled();
}

// Adds a new Image on each call, so it is meant for an element that has none yet. It returns the
// image for callers that go on to change it, for instance to turn off raycasts.
Image& Build::rounded(GameObject& go, const Color& c, float radius) const {
  auto& image = go.addComponent<Image>();
  image.setSprite(ui().findSprite(theme_->sprites.rounded));
  image.setType(ImageType::sliced);
  // Scales the sprite's corners to the wanted radius: if kRoundedRadius were 32, a radius of 8
  // would give 4 texels per unit. The floor of 0.5 keeps a zero radius from dividing by zero.
  image.setPixelsPerUnitMultiplier(kRoundedRadius / std::max(0.5f, radius));
  image.setColor(c);
  return image;
}

// Sets defaults that suit a single line, then lets the role override them. The Text is returned so
// that widgets can replace its colour and font size afterwards.
Text& Build::label(GameObject& go, std::string_view s, TextRole role, TextAnchor align) const {
  const Theme& t = *theme_;
  auto& text = go.addComponent<Text>();
  text.setText(s);
  text.setAlignment(align);
  text.setColor(t.colors.ink);
  text.setWrap(false);
  // Text lets pointers through, so a tap on a label reaches the control behind it.
  text.raycastTarget = false;
  // The body and label roles keep this size; the others replace it in the switch.
  float size = t.fontSizes.body;
  switch (role) {
    case TextRole::title:
      size = t.fontSizes.title;
      text.setBold(true);
      text.setOverflow(TextOverflow::shrink);
      break;
    case TextRole::heading:
      size = t.fontSizes.heading;
      text.setBold(true);
      text.setOverflow(TextOverflow::shrink);
      break;
    case TextRole::body:
      text.setWrap(true);
      text.setOverflow(TextOverflow::ellipsis);
      break;
    case TextRole::caption:
      size = t.fontSizes.caption;
      text.setColor(t.colors.inkMuted);
      text.setOverflow(TextOverflow::ellipsis);
      break;
    case TextRole::label: text.setOverflow(TextOverflow::ellipsis); break;
    // The one role that sets no overflow mode, leaving the component's own.
    case TextRole::hud:
      size = t.fontSizes.hud;
      text.setBold(true);
      text.setOutline(t.overView.outline, t.overView.outlineWidth);
      text.setShadow(t.overView.shadow, t.overView.shadowOffset);
      break;
  }
  text.setFontSize(size);
  // The limit for shrinking text: a size of 40 may go down to 24. It is derived from the role's
  // size, so a caller that changes the font size must set it again to keep the proportion.
  text.setMinFontSize(size * 0.6f);
  return text;
}

void Build::styleButton(Button& b, Image& fill, ButtonRole role) const {
  const Theme::Buttons& t = theme_->buttons;
  // A role other than the first three falls to quiet. button() repeats this choice to find the ink
  // colour, so a new role has to be added in both places.
  const ButtonColors& c = role == ButtonRole::primary     ? t.primary
                          : role == ButtonRole::secondary ? t.secondary
                          : role == ButtonRole::danger    ? t.danger
                                                          : t.quiet;
  fill.setColor(c.fill);
  // The button tints this image by its state, so the image has to live as long as the button; here
  // both sit on the same element.
  b.targetGraphic = &fill;
  b.colors = t.states;
}

// Makes the layers from back to front: the canvas, the optional backdrop, then the safe area that
// takes the content.
Build Build::screen(World& world, const Theme& theme, std::string name, const ScreenOptions& options) {
  GameObject& canvas = createCanvas(world, std::move(name), options.sortingOrder, theme.referenceResolution);
  // The pointer is used directly, so createCanvas must have put a CanvasScaler on the canvas.
  canvas.getComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::expand;
  Build root(canvas, theme);
  // Tests only the alpha, so the default clear colour creates no backdrop element at all.
  if (options.backdrop.w > 0.0f) {
    // A child of the canvas rather than of the safe area, so it reaches the window's edges; being
    // made first, it lies under the content.
    GameObject& back = createElement(world, "Backdrop", canvas.transform());
    rectOf(back).stretch();
    back.addComponent<Image>().setColor(options.backdrop);
  }
  // Sits on the canvas, so focusScope() finds it by searching upwards from elements anywhere on
  // the screen.
  if (options.navigable) canvas.addComponent<FocusScope>().ring = theme.focus;
  // Without a safe area the returned Build stands for the canvas itself.
  if (!options.safeArea) return root;
  GameObject& safe = createElement(world, "SafeArea", canvas.transform());
  rectOf(safe).stretch();
  safe.addComponent<SafeArea>();
  return Build(safe, theme);
}

Build Build::wholeScreen() const {
  Canvas* c = rect().rootCanvas();
  // An element that is under no canvas gets a Build for itself instead.
  return Build(c ? c->gameObject() : *object_, *theme_);
}

FocusScope* Build::focusScope() const { return object_->getComponentInParent<FocusScope>(); }

// ---------------------------------------------------------------- arranging

Build& Build::column(float spacing) {
  // A group already on the element is reused, so a second call changes its settings instead of
  // adding another.
  auto* g = object_->getComponent<LayoutGroup>();
  if (!g) g = &object_->addComponent<VerticalLayoutGroup>();
  // Zero is a valid spacing that packs the children together; only a negative value selects the
  // theme's gap.
  g->spacing = spacing >= 0.0f ? spacing : theme_->spacing.gap;
  g->childAlignment = TextAnchor::upperCenter;
  // Lets the group set the children's sizes, which is what makes the preferred sizes written by
  // build::size take effect.
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = true;
  g->childForceExpandHeight = false;
  g->setDirty();
  return *this;
}

// Mirrors column() with the axes swapped: children keep their widths and are stretched in height.
Build& Build::row(float spacing) {
  auto* g = object_->getComponent<LayoutGroup>();
  if (!g) g = &object_->addComponent<HorizontalLayoutGroup>();
  g->spacing = spacing >= 0.0f ? spacing : theme_->spacing.gap;
  g->childAlignment = TextAnchor::middleLeft;
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = false;
  g->childForceExpandHeight = true;
  g->setDirty();
  return *this;
}

Build& Build::pad(float all) { return pad(all, all, all, all); }

// Does nothing without a layout group, so it has to follow column() or row(). The order is left,
// right, top, bottom, unlike fill(), which takes left, top, right, bottom.
Build& Build::pad(float left, float right, float top, float bottom) {
  if (auto* g = object_->getComponent<LayoutGroup>()) {
    g->padding = {left, right, top, bottom};
    g->setDirty();
  }
  return *this;
}

// Has to come after column() or row(), both because it needs their group and because they reset
// the alignment.
Build& Build::align(TextAnchor where) {
  if (auto* g = object_->getComponent<LayoutGroup>()) {
    g->childAlignment = where;
    g->setDirty();
  }
  return *this;
}

Build& Build::fitHeight() {
  // fitHeight and fitWidth share one fitter and set one axis each, so they can be combined.
  auto* f = object_->getComponent<ContentSizeFitter>();
  if (!f) f = &object_->addComponent<ContentSizeFitter>();
  f->verticalFit = FitMode::preferredSize;
  f->setDirty();
  return *this;
}

Build& Build::fitWidth() {
  auto* f = object_->getComponent<ContentSizeFitter>();
  if (!f) f = &object_->addComponent<ContentSizeFitter>();
  f->horizontalFit = FitMode::preferredSize;
  f->setDirty();
  return *this;
}

// ---------------------------------------------------------------- containers

Build Build::box(std::string name) { return Build(element(std::move(name)), *theme_); }

// The raised and field roles draw on the panel element itself. A card draws on two children
// instead, because its shadow must lie beneath its fill.
Build Build::panel(std::string name, PanelRole role) {
  GameObject& go = element(std::move(name));
  const Theme& t = *theme_;
  switch (role) {
    case PanelRole::card: {
      // The shadow and the fill lie under the panel's content, outside its layout.
      GameObject& shadow = createElement(world(), "Shadow", go.transform());
      float k = kRoundedRadius / std::max(0.5f, t.radii.panel); // texels per unit
      // Converts the shadow's spread from texels to canvas units. If kRoundedRadius were 32 and
      // kShadowSpread 24, a panel radius of 16 would give k = 2 and a spread of 12.
      float spread = kShadowSpread / k;
      // Reaches 0.6 of the spread above the panel and 1.4 below it, so the shadow sits 0.4 of the
      // spread lower than the panel. A spread of 12 gives 7.2 above, 16.8 below and a shift of
      // 4.8.
      build::fill(shadow, -spread, -spread * 0.6f, -spread, -spread * 1.4f);
      build::free(shadow);
      auto& s = shadow.addComponent<Image>();
      s.setSprite(ui().findSprite("kit.shadow"));
      s.setType(ImageType::sliced);
      s.setPixelsPerUnitMultiplier(k);
      // The shadow extends past the panel's edges and must not catch pointers there.
      s.raycastTarget = false;
      GameObject& face = createElement(world(), "Fill", go.transform());
      rectOf(face).stretch();
      // Keeps a column() or row() called later on the card from arranging the fill as if it were
      // content.
      build::free(face);
      rounded(face, t.colors.surface, t.radii.panel);
      break;
    }
    case PanelRole::raised: rounded(go, t.colors.surfaceRaised, t.radii.control); break;
    case PanelRole::field: rounded(go, t.colors.field, t.radii.control); break;
    case PanelRole::scrim:
      rectOf(go).stretch();
      go.addComponent<Image>().setColor(t.colors.scrim);
      break;
  }
  return Build(go, t);
}

Build Build::space(float size) {
  GameObject& go = element("Space");
  auto& le = go.addComponent<LayoutElement>();
  if (size >= 0.0f) {
    // Sets both axes, since the space does not look at which way its parent runs; equal minimum
    // and preferred sizes hold the gap when room is short.
    le.minWidth = le.minHeight = le.preferredWidth = le.preferredHeight = size;
    rectOf(go).setSizeDelta(Vec2(size));
  } else {
    // Claims a share of the leftover room with weight 1, the same as grow() by default.
    le.flexibleWidth = le.flexibleHeight = 1.0f;
  }
  return Build(go, *theme_);
}

// ---------------------------------------------------------------- widgets

Piece<Text> Build::text(std::string_view s, TextRole role, TextAnchor align) {
  GameObject& go = element("Text");
  // Decided once, when the text is made, so column() or row() must be called on the container
  // first.
  if (!inGroup()) rectOf(go).stretch(); // fills what it is put in
  Text& t = label(go, s, role, align);
  return {go, *theme_, t, go};
}

Piece<Image> Build::image(std::string_view sprite, Color tint) {
  GameObject& go = element(std::string(sprite));
  auto& image = go.addComponent<Image>();
  image.setSprite(ui().findSprite(sprite));
  image.setPreserveAspect(true);
  image.setColor(tint);
  image.raycastTarget = false;
  // A square box in which the sprite keeps its proportions; a later size() on the Piece replaces
  // it.
  build::size(go, theme_->spacing.iconSize, theme_->spacing.iconSize);
  return {go, *theme_, image, go};
}

Piece<Button> Build::button(std::string_view text, std::string_view icon, ButtonRole role) {
  const Theme& t = *theme_;
  // Named after the label, or after the icon when there is no label: the icon "play" gives
  // "playButton".
  GameObject& go = element(std::string(text.empty() ? icon : text) + "Button");
  // White only until styleButton puts in the role's fill colour.
  Image& face = rounded(go, color::white, t.radii.control);
  auto& b = go.addComponent<Button>();
  styleButton(b, face, role);
  const ButtonColors& colors = role == ButtonRole::primary     ? t.buttons.primary
                               : role == ButtonRole::secondary ? t.buttons.secondary
                               : role == ButtonRole::danger    ? t.buttons.danger
                                                               : t.buttons.quiet;
  // The icon and the label side by side in the middle.
  auto& g = go.addComponent<HorizontalLayoutGroup>();
  g.childAlignment = TextAnchor::middleCenter;
  // Without this the icon and label would be spread over the button's width instead of staying
  // together in the middle.
  g.childForceExpandWidth = g.childForceExpandHeight = false;
  g.spacing = t.spacing.gap * 0.75f;
  // An icon alone gets no side padding, as its button is a square only controlHeight wide.
  float side = text.empty() ? 0.0f : t.spacing.padding * 0.75f;
  g.padding = {side, side, 0.0f, 0.0f};
  if (!icon.empty()) {
    GameObject& ic = createElement(world(), "Icon", go.transform());
    auto& image = ic.addComponent<Image>();
    image.setSprite(ui().findSprite(icon));
    image.setPreserveAspect(true);
    image.setColor(colors.ink);
    image.raycastTarget = false;
    build::size(ic, t.spacing.iconSize, t.spacing.iconSize);
  }
  if (!text.empty()) {
    GameObject& lt = createElement(world(), "Label", go.transform());
    label(lt, text, TextRole::heading, TextAnchor::middleCenter).setColor(colors.ink);
    lt.getComponent<Text>()->setFontSize(t.fontSizes.button);
    // label() took the minimum from the heading size, so it is set again to match the button's
    // font size.
    lt.getComponent<Text>()->setMinFontSize(t.fontSizes.button * 0.6f);
  }
  float h = t.spacing.controlHeight;
  // The size used outside a group; the LayoutElement below carries the one used inside.
  rectOf(go).setSizeDelta(Vec2(text.empty() ? h : 240.0f, h));
  auto& le = go.addComponent<LayoutElement>();
  le.preferredHeight = le.minHeight = h;
  // Only an icon button fixes its width, equal to its height, which makes it square.
  if (text.empty()) le.preferredWidth = le.minWidth = h;
  return {go, t, b, go};
}

Piece<Button> Build::iconButton(std::string_view icon, ButtonRole role) { return button({}, icon, role); }

Piece<Slider> Build::slider(float min, float max, float value, bool wholeNumbers) {
  const Theme& t = *theme_;
  // The slider is 12 units taller than its knob. A knob of 28 gives a height of 40, and the
  // handle's height delta of 28 - 40 = -12 brings it back to 28 once stretched over the area.
  float knob = t.spacing.knob, h = knob + 12.0f;
  GameObject& go = element("Slider");
  rectOf(go).setSizeDelta(Vec2(240.0f, h));
  auto& le = go.addComponent<LayoutElement>();
  le.preferredWidth = 160.0f;
  le.preferredHeight = le.minHeight = h;
  le.flexibleWidth = 1.0f;
  // A clear face over the whole height: an easy target for a finger.
  go.addComponent<Image>().setColor(color::clear);

  GameObject& track = createElement(world(), "Track", go.transform());
  RectTransform& tr = rectOf(track);
  tr.setAnchors(Vec2(0.0f, 0.5f), Vec2(1.0f, 0.5f));
  // Half a knob is left free at each end, so the knob stays within the slider at both limits: with
  // a width of 240 and a knob of 28 the track runs from 14 to 226.
  tr.setSizeDelta(Vec2(-knob, t.spacing.track));
  rounded(track, t.colors.field, t.spacing.track * 0.5f).raycastTarget = false;
  // A child of the track, so the filled part is measured against the track's length and not the
  // whole slider's.
  GameObject& fill = createElement(world(), "Fill", track.transform());
  rectOf(fill).stretch();
  rounded(fill, t.colors.accent, t.spacing.track * 0.5f).raycastTarget = false;

  GameObject& area = createElement(world(), "HandleArea", go.transform());
  // Inset by the same half knob as the track, so the handle's centre travels exactly from one end
  // of the track to the other.
  build::fill(area, knob * 0.5f, 0.0f, knob * 0.5f, 0.0f);
  // The slider stretches the handle over the area's height: it keeps its own.
  GameObject& handle = createElement(world(), "Handle", area.transform(), Vec2(knob, knob - h));
  auto& knobImage = handle.addComponent<Image>();
  knobImage.setSprite(ui().findSprite(t.sprites.circle));
  knobImage.setColor(t.colors.ink);
  knobImage.raycastTarget = false;

  auto& s = go.addComponent<Slider>();
  s.fillRect = rectOf(fill);
  s.handleRect = rectOf(handle);
  s.targetGraphic = &knobImage;
  s.colors = t.buttons.states;
  // The limits and whole-number mode go in before the value, so that it is set against the final
  // range.
  s.setMinValue(min);
  s.setMaxValue(max);
  s.setWholeNumbers(wholeNumbers);
  s.setValueWithoutNotify(value);
  return {go, t, s, go};
}

Piece<Toggle> Build::toggle(std::string_view text, bool on) {
  const Theme& t = *theme_;
  float knob = t.spacing.knob, trackHeight = knob + 6.0f;
  GameObject& go = element(text.empty() ? std::string("Switch") : std::string(text));
  // Without a label the element is itself the switch; with one it becomes a row and sw is pointed
  // at a child at its end. The drawing code below works on sw, while the Toggle always goes on the
  // outer element.
  GameObject* sw = &go;
  if (!text.empty()) {
    auto& g = go.addComponent<HorizontalLayoutGroup>();
    g.childAlignment = TextAnchor::middleLeft;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    g.spacing = t.spacing.gap;
    auto& le = go.addComponent<LayoutElement>();
    le.preferredHeight = le.minHeight = t.spacing.controlHeight;
    rectOf(go).setSizeDelta(Vec2(320.0f, t.spacing.controlHeight));
    go.addComponent<Image>().setColor(color::clear); // the whole row takes the tap
    GameObject& name = createElement(world(), "Label", go.transform());
    label(name, text, TextRole::label, TextAnchor::middleLeft);
    // The label takes the spare width, which pushes the switch to the far end of the row.
    name.addComponent<LayoutElement>().flexibleWidth = 1.0f;
    sw = &createElement(world(), "Switch", go.transform());
  }
  build::size(*sw, t.spacing.switchWidth, trackHeight);
  // A radius of half the height makes the ends of the track fully round.
  Image& track = rounded(*sw, t.colors.field, trackHeight * 0.5f);
  GameObject& dot = createElement(world(), "Knob", sw->transform(), Vec2(knob));
  auto& dotImage = dot.addComponent<Image>();
  dotImage.setSprite(ui().findSprite(t.sprites.circle));
  dotImage.setColor(t.colors.ink);
  dotImage.raycastTarget = false;

  auto& toggle = go.addComponent<Toggle>();
  toggle.targetGraphic = &track;
  toggle.colors = t.buttons.states;
  toggle.setIsOnWithoutNotify(on);
  auto& look = go.addComponent<SwitchLook>();
  look.toggle = toggle;
  look.knob = rectOf(dot);
  look.track = track;
  look.onColor = t.colors.accent;
  look.offColor = t.colors.field;
  // The gap between knob and track edge: the track is 6 units taller than the knob, so this comes
  // to 3.
  look.inset = (trackHeight - knob) * 0.5f;
  look.seconds = t.quickSeconds;
  return {go, t, toggle, go};
}

// A row of three texts, made in the order they appear: previous mark, current option, next mark.
// None of them takes pointers, so a press lands on the button's face.
Piece<CycleButton> Build::cycle(std::vector<std::string> options, int index) {
  const Theme& t = *theme_;
  GameObject& go = element("Cycle");
  Image& face = rounded(go, t.buttons.quiet.fill, t.radii.control);
  auto& c = go.addComponent<CycleButton>();
  c.targetGraphic = &face;
  c.colors = t.buttons.states;
  auto& g = go.addComponent<HorizontalLayoutGroup>();
  g.childAlignment = TextAnchor::middleCenter;
  g.childForceExpandWidth = false;
  g.childForceExpandHeight = true;
  g.padding = {t.spacing.gap, t.spacing.gap, 0.0f, 0.0f};
  auto chevron = [&](const char* name, const char* glyph) {
    GameObject& ch = createElement(world(), name, go.transform());
    Text& mark = label(ch, glyph, TextRole::heading, TextAnchor::middleCenter);
    mark.setColor(t.colors.inkMuted);
    mark.setFontSize(t.fontSizes.button * 1.4f);
    // Only the width is fixed; -1 leaves the height to the row, which stretches its children.
    build::size(ch, t.fontSizes.button, -1.0f);
  };
  chevron("Previous", "\xE2\x80\xB9"); // single angle quotation marks
  GameObject& name = createElement(world(), "Label", go.transform());
  Text& shown = label(name, "", TextRole::heading, TextAnchor::middleCenter);
  shown.setFontSize(t.fontSizes.button);
  shown.setMinFontSize(t.fontSizes.button * 0.6f);
  shown.setColor(t.buttons.quiet.ink);
  // Taking all the spare width keeps the two marks at the button's edges however long the option
  // is.
  name.addComponent<LayoutElement>().flexibleWidth = 1.0f;
  chevron("Next", "\xE2\x80\xBA");
  float h = t.spacing.controlHeight;
  rectOf(go).setSizeDelta(Vec2(240.0f, h));
  auto& le = go.addComponent<LayoutElement>();
  le.preferredHeight = le.minHeight = h;
  le.preferredWidth = 200.0f;
  // The options and the label are handed over before the index, which needs both to show its text.
  c.options = std::move(options);
  c.label = shown;
  c.setIndexWithoutNotify(index);
  return {go, t, c, go};
}

Piece<InputField> Build::textField(std::string_view placeholder, int characterLimit) {
  const Theme& t = *theme_;
  GameObject& go = element("TextField");
  Image& face = rounded(go, t.colors.field, t.radii.control);
  float h = t.spacing.controlHeight;
  rectOf(go).setSizeDelta(Vec2(240.0f, h));
  auto& le = go.addComponent<LayoutElement>();
  le.preferredHeight = le.minHeight = h;
  le.preferredWidth = 200.0f;
  auto& field = go.addComponent<InputField>();
  field.targetGraphic = &face;
  field.colors = t.buttons.states;
  field.characterLimit = characterLimit;
  // Makes one of two texts that lie on the same rectangle, so typed text and placeholder start at
  // the same spot. The explicit Text& return type matters: a deduced one would be a copy instead
  // of the component.
  auto line = [&](const char* name, std::string_view s, const Color& c) -> Text& {
    GameObject& tg = createElement(world(), name, go.transform());
    build::fill(tg, t.spacing.gap * 1.4f, 0.0f, t.spacing.gap * 1.4f, 0.0f);
    Text& text = label(tg, s, TextRole::label, TextAnchor::middleLeft);
    text.setColor(c);
    return text;
  };
  Text& typed = line("Text", "", t.colors.ink);
  typed.setOverflow(TextOverflow::overflow); // the caret stands after all of it
  field.textComponent = typed;
  field.placeholder = line("Placeholder", placeholder, t.colors.inkMuted);
  return {go, t, field, go};
}

// Builds a masked view with a Content child that grows with its items and is moved by the
// ScrollRect.
Piece<ScrollRect> Build::scrollList(std::string name, bool horizontal) {
  const Theme& t = *theme_;
  GameObject& view = element(std::move(name));
  rounded(view, t.colors.background, t.radii.control); // a well its items stand out of
  // Cuts off the part of the content that lies outside the view.
  view.addComponent<RectMask>();
  auto& scroll = view.addComponent<ScrollRect>();
  scroll.horizontal = horizontal;
  scroll.vertical = !horizontal;
  auto& le = view.addComponent<LayoutElement>();
  le.preferredWidth = le.preferredHeight = 200.0f;
  (horizontal ? le.flexibleWidth : le.flexibleHeight) = 1.0f;

  GameObject& content = createElement(world(), "Content", view.transform());
  RectTransform& cr = rectOf(content);
  float gap = t.spacing.gap * 0.5f;
  // Makes the content as long as its items need along the scrolling axis; the other axis follows
  // the view through the anchors.
  auto& fitter = content.addComponent<ContentSizeFitter>();
  if (horizontal) {
    cr.setAnchors({0, 0}, {0, 1});
    // Pivoted at its left edge, the content grows to the right and its first item stays at the
    // start.
    cr.setPivot({0, 0.5f});
    cr.setSizeDelta(Vec2(0.0f));
    auto& g = content.addComponent<HorizontalLayoutGroup>();
    g.childForceExpandWidth = false;
    g.spacing = gap;
    g.padding = {gap, gap, gap, gap};
    fitter.horizontalFit = FitMode::preferredSize;
  } else {
    cr.setAnchors({0, 1}, {1, 1});
    // Pivoted at its top edge, the content grows downwards from the top of the view.
    cr.setPivot({0.5f, 1});
    cr.setSizeDelta(Vec2(0.0f));
    auto& g = content.addComponent<VerticalLayoutGroup>();
    g.childForceExpandHeight = false;
    g.spacing = gap;
    g.padding = {gap, gap, gap, gap};
    fitter.verticalFit = FitMode::preferredSize;
  }
  scroll.content = cr;
  // The Piece places the view, while its inside() leads to the content; items added to the view
  // itself would not scroll.
  return {view, t, scroll, content};
}

} // namespace engine::ui
