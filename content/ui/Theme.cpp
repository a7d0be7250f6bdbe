/*
 * Holds the game's look as two function-local statics, the engine theme filled in by make() and
 * the two extra inks. Each is built on its first call, once even if threads race for it, and lives
 * until the program ends, so screens may keep the references.
 */
#include "content/ui/Theme.h"

#include "engine/ui/Theme.h"

namespace content {
namespace {

engine::ui::Theme make() {
  using engine::color::hex;
  engine::ui::Theme t;
  // The sizes below are meant for this portrait canvas: a control 54 high is a tenth of its width.
  t.referenceResolution = {540.0f, 960.0f};

  t.colors.background = hex(0x0E1220);
  t.colors.surface = hex(0x1A2034, 0.96f);
  t.colors.surfaceRaised = hex(0x242B44);
  t.colors.field = hex(0x2D3654);
  t.colors.ink = hex(0xF4F6FB);
  t.colors.inkMuted = hex(0x97A1BE);
  t.colors.accent = hex(0x2EC5FF);
  t.colors.scrim = hex(0x05070D, 0.6f);

  const engine::Color ink = hex(0xFFFFFF);
  t.buttons.primary = {hex(0xFF5E3A), ink};
  t.buttons.secondary = {hex(0x3D7BFF), ink};
  t.buttons.quiet = {hex(0x2D3654), hex(0xE6EAF5)};
  t.buttons.danger = {hex(0xE8505B), ink};
  // State colours multiply the button's own, so normal is all ones. A channel of 0.5 becomes 0.4
  // when pressed and 0.56 when highlighted.
  t.buttons.states.normal = {1.0f, 1.0f, 1.0f, 1.0f};
  t.buttons.states.highlighted = {1.12f, 1.12f, 1.12f, 1.0f};
  t.buttons.states.pressed = {0.80f, 0.80f, 0.80f, 1.0f};
  t.buttons.states.disabled = {0.55f, 0.58f, 0.66f, 0.6f};

  t.radii.panel = 22.0f;
  t.radii.control = 14.0f;

  t.fontSizes.title = 32.0f;
  t.fontSizes.heading = 24.0f;
  t.fontSizes.body = 19.0f;
  t.fontSizes.caption = 15.0f;
  t.fontSizes.button = 22.0f;
  t.fontSizes.hud = 46.0f;

  t.spacing.padding = 20.0f;
  t.spacing.gap = 10.0f;
  t.spacing.controlHeight = 54.0f;
  t.spacing.rowHeight = 44.0f;
  t.spacing.iconSize = 28.0f;
  t.spacing.track = 10.0f;
  t.spacing.knob = 28.0f;
  t.spacing.switchWidth = 60.0f;

  t.overView.outline = hex(0x000000, 0.9f);
  t.overView.outlineWidth = 2.5f;
  t.overView.shadow = hex(0x000000, 0.5f);
  t.overView.shadowOffset = {2.0f, -3.0f};

  t.focus.color = hex(0xFFD84A);
  t.focus.gap = 4.0f;
  t.focus.width = 3.0f;
  t.quickSeconds = 0.14f;
  return t;
}

} // namespace

const engine::ui::Theme& veloraTheme() {
  static const engine::ui::Theme theme = make();
  return theme;
}

} // namespace content

namespace content {

const GameInk& veloraInk() {
  // The values follow the order of GameInk's fields, coin then warning. The warning is the same
  // red as the theme's danger button, written out a second time.
  static const GameInk ink{engine::color::hex(0xFFCF3A), engine::color::hex(0xE8505B)};
  return ink;
}

} // namespace content
