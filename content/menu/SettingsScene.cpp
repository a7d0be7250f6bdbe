/*
 * Builds the settings screen as an inactive tree and fills the view's fields with controls from a
 * small row builder. Each of its control methods makes a widget, adds the matching settings
 * component to the row, links the two and returns the component for the view to keep. The
 * presenter receives both ways of going back, and the layout component receives the rectangles it
 * arranges. The root is activated last, when these links are set.
 */
#include "content/menu/SettingsScene.h"

#include "content/menu/SettingsLayout.h"

#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "ui/SettingsCycleButton.h"
#include "ui/SettingsPresenter.h"
#include "ui/SettingsSlider.h"
#include "ui/SettingsToggleButton.h"
#include "ui/SettingsView.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CycleButton.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/KitSprites.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {
namespace {

using namespace engine;
using namespace engine::ui;

constexpr float kRowHeight = 50.0f;
// Sizes the page and both columns and is handed to SettingsLayout as well, so that the two agree
// on where a column ends.
constexpr float kColumnWidth = 500.0f;
constexpr float kLabelWidth = 196.0f;

/// A row's rounded back in the theme's raised colour.
void raised(GameObject& row, const Theme& theme) {
  auto* image = row.getComponent<ui::Image>();
  // A row that already has an image keeps it and is restyled; otherwise one is added.
  if (!image) image = &row.addComponent<ui::Image>();
  image->setSprite(row.world().module<Interface>().findSprite(theme.sprites.rounded));
  image->setType(ImageType::sliced);
  // Scales the sprite's corners to the theme's radius: a sprite radius twice the wanted one gives
  // 2, which draws the corners at half size.
  image->setPixelsPerUnitMultiplier(kRoundedRadius / theme.radii.control);
  image->setColor(theme.colors.surfaceRaised);
}

/// The rows of the screen, one under another, with a caption over each group.
struct Rows {
  // Where the next row goes. Assigning another column redirects later rows and leaves the earlier
  // ones in place.
  Build column;

  void section(const char* caption) {
    Piece<Text> t = column.text(caption, TextRole::caption, TextAnchor::lowerLeft).height(26.0f);
    t->setBold(true);
  }

  /// A raised row with its name on the left; the control fills the rest.
  Build row(const char* name, const char* caption) {
    // The fixed height and label width make the controls of different rows start at the same
    // place.
    Build r = column.panel(name, PanelRole::raised).height(kRowHeight).row(12.0f).pad(16.0f, 8.0f, 5.0f, 5.0f);
    r.text(caption, TextRole::label, TextAnchor::middleLeft).width(kLabelWidth);
    return r;
  }

  velora::SettingsSlider& slider(const char* name, const char* caption, float min, float max, bool whole,
                                 std::function<std::string(float)> format) {
    Build r = row(name, caption);
    // The slider starts at its minimum and takes the width left between the label and the value.
    Piece<Slider> s = r.slider(min, max, min, whole).grow();
    // Whole values move by 1 for a key press, others by a twentieth of the range: 0.05, or 5%, for
    // a volume from 0 to 1.
    s->keyStep = whole ? 1.0f : (max - min) / 20.0f;
    // A fixed width keeps the slider's length the same while the text changes between, say, 5% and
    // 100%.
    Piece<Text> value = r.text("", TextRole::label, TextAnchor::middleRight).width(56.0f);
    value->setColor(column.theme().colors.inkMuted);
    auto& control = r.object().addComponent<velora::SettingsSlider>();
    control.slider = s.get();
    control.valueText = value.get();
    // The formatter is a parameter by value, so it can be moved into the component, which needs it
    // after this call returns.
    control.valueFormat = std::move(format);
    return control;
  }

  velora::SettingsToggleButton& toggle(const char* name, const char* caption) {
    // The whole row is the switch: a tap anywhere on it flips it.
    Piece<Toggle> t = column.toggle(caption, false).height(kRowHeight);
    // The caption is only the visible text; the object gets its own name, as the other rows do.
    t.object().setName(name);
    raised(t.object(), column.theme());
    if (auto* group = t.object().getComponent<HorizontalLayoutGroup>()) {
      // The left padding of 16 matches the other rows, so the captions line up. The group has to
      // be marked dirty afterwards for the new padding to be laid out.
      group->padding = {16.0f, 14.0f, 0.0f, 0.0f};
      group->setDirty();
    }
    auto& control = t.object().addComponent<velora::SettingsToggleButton>();
    control.toggle = t.get();
    return control;
  }

  velora::SettingsCycleButton& cycle(const char* name, const char* caption, std::vector<velora::CycleMode> modes) {
    Build r = row(name, caption);
    // The widget starts without choices, as the modes go to the settings component. Its height of
    // 40 fits the 50 unit row with 5 above and below.
    Piece<CycleButton> c = r.cycle({}, 0).height(kRowHeight - 10.0f).grow();
    auto& control = r.object().addComponent<velora::SettingsCycleButton>();
    control.cycleModes = std::move(modes);
    control.cycle = c.get();
    // The component is given the widget's own image and label, so it works on what the player
    // sees.
    control.buttonFacade = c.object().getComponent<ui::Image>();
    control.facadeText = c->label;
    return control;
  }
};

// Rounded rather than cut off, so a product that lands just under 29 still reads 29%.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }
std::string whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

void build(World& world) {
  const Theme& theme = veloraTheme();
  addInterfaceSprites(world.module<Interface>());
  ScreenOptions options;
  // Above the menu's 10 and its question's 20, so the screen covers whichever scene opened it.
  options.sortingOrder = 40;
  options.backdrop = Color(Vec3(theme.colors.background), 0.97f);
  Build screen = Build::screen(world, theme, "SettingsUI", options);
  Build root = screen.box("Settings").fill();
  root.object().setActive(false);
  auto& presenter = root.object().addComponent<velora::SettingsPresenter>();
  auto& view = root.object().addComponent<velora::SettingsView>();
  view.presenter = presenter;
  Handle<velora::SettingsPresenter> p(presenter);
  // Shared by the back button and the scope's back action, so both leave by the same path; the
  // handle makes it do nothing once the presenter is gone.
  auto back = [p] {
    if (velora::SettingsPresenter* q = p.get()) q->QuitSettings();
  };
  if (FocusScope* scope = screen.focusScope()) scope->onBack.subscribe(presenter, back);

  // Centred; as wide as its columns (SettingsLayout).
  Build page = root.box("Page");
  // Both anchors share x = 0.5, so the width is the size delta itself, 520 at first. Vertically
  // the anchors span the parent, and a delta of 0 means full height.
  page.rect().setAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f));
  page.rect().setSizeDelta(Vec2(kColumnWidth + 20.0f, 0.0f));
  Build header = page.box("Header");
  header.rect().setAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  header.rect().setPivot(Vec2(0.5f, 1.0f));
  // Across the stretched width the delta is relative: 520 - 20 gives a header of 500, as wide as
  // one column.
  header.rect().setSizeDelta(Vec2(-20.0f, 60.0f));
  header.rect().setAnchoredPosition(Vec2(0.0f, -10.0f));
  Piece<Button> backButton = header.iconButton(kArrowLeftIcon).place(Place::left).size(52.0f, 52.0f);
  backButton.object().setName("BackButton");
  backButton->onClick.subscribe(presenter, back);
  header.text("Settings", TextRole::title).free().place(Place::center).size(300.0f, 50.0f);

  // The rows scroll when the window is too short for them.
  Build list = page.box("Rows").fill(0.0f, 76.0f, 0.0f, 40.0f);
  list.object().addComponent<ui::Image>().setColor(color::clear); // takes the drags between rows
  // Cuts off rows scrolled past the list's edges, which would otherwise draw over the header and
  // the version line.
  list.object().addComponent<RectMask>();
  auto& scroll = list.object().addComponent<ScrollRect>();
  scroll.horizontal = false;
  Build content = list.box("Content");
  content.rect().setAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  // Pinned at the top, so a change of height extends the content downwards and the first row stays
  // put.
  content.rect().setPivot(Vec2(0.5f, 1.0f));
  // A provisional height; SettingsLayout replaces it with one taken from the columns.
  content.rect().setSizeDelta(Vec2(0.0f, 800.0f));
  scroll.content = content.rect();
  // Each column is as tall as its rows. SettingsLayout reads these heights to place the columns
  // and size the content, so they aren't fixed here.
  Build first = content.box("First").size(kColumnWidth, -1.0f).column(6.0f).fitHeight();
  Build second = content.box("Second").size(kColumnWidth, -1.0f).column(6.0f).fitHeight();
  auto& layout = root.object().addComponent<SettingsLayout>();
  layout.screen = root.rect();
  layout.page = page.rect();
  layout.content = content.rect();
  layout.first = first.rect();
  layout.second = second.rect();
  layout.columnWidth = kColumnWidth;
  // The scaler belongs to the screen's outermost object, not to the settings root inside it.
  layout.scaler = *screen.wholeScreen().object().getComponent<CanvasScaler>();

  Rows rows{first};
  // Given to every mode below, so a cycle button keeps the same fill whichever mode is chosen.
  const Vec4 plain = theme.buttons.quiet.fill;
  rows.section("SOUND");
  view.musicVolume = rows.slider("MusicVolume", "Music", 0.0f, 1.0f, false, percent);
  view.effectsVolume = rows.slider("EffectsVolume", "Sound effects", 0.0f, 1.0f, false, percent);
  rows.section("STEERING");
  view.controlMode = rows.cycle("ControlMode", "Steering", {{"Centred", plain}, {"Follow finger", plain}});
  view.steeringSensitivity = rows.slider("SteeringSensitivity", "Sensitivity", 1.0f, 10.0f, true, whole);
  view.invertedControls = rows.toggle("InvertedControls", "Invert steering");
  view.steeringFeedback = rows.toggle("SteeringFeedback", "Steering bar");
  rows.section("RACING");
  view.ghostsOn = rows.toggle("Ghosts", "Race your best run's ghost");
  // From here on the rows land in the second column, which stands to the right on a wide window
  // and below on an upright one.
  rows.column = second;
  rows.section("CAMERA");
  view.cameraPosition = rows.cycle("CameraPosition", "Camera", {{"Normal", plain}, {"Far", plain}, {"Close", plain}});
  view.cameraMovementMode = rows.cycle("CameraMovementMode", "Camera movement", {{"Swinging", plain}, {"Steady", plain}});
  rows.section("DISPLAY");
  view.minimalistGameUI = rows.toggle("MinimalistGameUI", "Minimal HUD");
  view.postProcessingQuality = rows.cycle("PostProcessing", "Effects", {{"Off", plain}, {"On", plain}});
  view.shadowsOn = rows.toggle("Shadows", "Shadows");
  view.renderScale = rows.cycle("RenderScale", "Render scale", {{"Auto", plain}, {"50%", plain}, {"75%", plain}, {"100%", plain}});

  Piece<Text> version = page.text("", TextRole::caption);
  version.free().place(Place::bottom, Vec2(0.0f, 8.0f)).size(kColumnWidth, 28.0f);
  // Built empty and handed to the view, with no text set here.
  view.version = version.get();
  // Keys and gamepad start from the back button, so confirming at once leaves without changing a
  // setting.
  if (FocusScope* scope = screen.focusScope()) scope->firstSelected = backButton.get();
  root.object().setActive(true);
}

} // namespace

void registerSettingsScene(SceneRegistry& registry) {
  registry.add("settings", build, "the settings screen, over the scene that opened it");
}

} // namespace content
