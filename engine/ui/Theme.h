#pragma once
// The look every screen shares, as plain values: colours, corner radii, font
// sizes, spacing, the colours of a button's states, the focus ring and how
// text reads over the 3D view. The engine defines what a theme holds; the game
// fills one in (content/ui) and hands it to the builders (Build), so every
// screen built with it looks the same.
#include "engine/render/Color.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine::ui {

/// A button's fill and the ink of its label and icon.
struct ButtonColors {
  Color fill = color::white;
  Color ink = color::black;
};

struct Theme {
  /// Canvas units a screen is laid out in: it is scaled so that this area fits
  /// the window whichever way the window is turned.
  Vec2 referenceResolution{540.0f, 960.0f};

  struct Colors {
    Color background{0.08f, 0.10f, 0.16f, 1.0f}; // behind a screen of its own (menus)
    Color surface{0.13f, 0.17f, 0.25f, 1.0f};    // panels and cards
    Color surfaceRaised{0.17f, 0.21f, 0.31f, 1.0f}; // rows and cards on a panel
    Color field{0.19f, 0.23f, 0.33f, 1.0f};      // tracks, wells, text fields, list backs
    Color ink{0.95f, 0.96f, 0.97f, 1.0f};        // text on surfaces
    Color inkMuted{0.60f, 0.64f, 0.74f, 1.0f};   // secondary text, placeholders
    Color accent{0.24f, 0.55f, 1.0f, 1.0f};      // slider fills, switches that are on
    Color scrim{0.0f, 0.0f, 0.0f, 0.55f};        // dims what lies under an overlay
  } colors;

  /// Buttons by role: the screen's main action, the others, and quiet ones.
  struct Buttons {
    ButtonColors primary{{0.20f, 0.72f, 0.36f, 1.0f}, {0.95f, 0.96f, 0.97f, 1.0f}};
    ButtonColors secondary{{0.24f, 0.55f, 1.0f, 1.0f}, {0.95f, 0.96f, 0.97f, 1.0f}};
    ButtonColors quiet{{0.19f, 0.23f, 0.33f, 1.0f}, {0.95f, 0.96f, 0.97f, 1.0f}};
    ButtonColors danger{{0.90f, 0.31f, 0.36f, 1.0f}, {0.95f, 0.96f, 0.97f, 1.0f}};
    /// Multiplied over the fill by state (normal, hovered, pressed, disabled).
    ColorBlock states{{1.0f, 1.0f, 1.0f, 1.0f}, {1.12f, 1.12f, 1.12f, 1.0f}, {0.78f, 0.78f, 0.78f, 1.0f},
                      {0.62f, 0.62f, 0.62f, 0.55f}};
  } buttons;

  /// Canvas units.
  struct Radii {
    float panel = 24.0f;
    float control = 12.0f;
  } radii;

  /// Canvas units.
  struct FontSizes {
    float title = 34.0f;
    float heading = 24.0f;
    float body = 20.0f;
    float caption = 15.0f;
    float button = 22.0f;
    float hud = 44.0f; // numbers over the 3D view
  } fontSizes;

  /// Canvas units.
  struct Spacing {
    float padding = 24.0f;      // inside panels
    float gap = 12.0f;          // between neighbours in a row or column
    float controlHeight = 60.0f; // buttons, cycle buttons, toggles' rows
    float rowHeight = 48.0f;    // scroll list items
    float iconSize = 30.0f;     // in buttons
    float track = 10.0f;        // a slider's bar
    float knob = 30.0f;         // a slider's handle, a switch's knob
    float switchWidth = 64.0f;
  } spacing;

  /// Text over the 3D view (the heads-up display): an outline and a drop shadow.
  struct OverView {
    Color outline{0.0f, 0.0f, 0.0f, 0.85f};
    float outlineWidth = 2.0f; // canvas units
    Color shadow{0.0f, 0.0f, 0.0f, 0.45f};
    Vec2 shadowOffset{2.0f, -3.0f}; // canvas units, y up
  } overView;

  FocusRing focus;

  /// Sprites by name in the interface (the kit paints "kit.rounded",
  /// "kit.outline" and "kit.circle" itself; see KitSprites).
  struct Sprites {
    std::string rounded = "kit.rounded";
    std::string circle = "kit.circle";
  } sprites;

  /// s: how long a switch's knob and other small state changes take.
  float quickSeconds = 0.14f;
};

} // namespace engine::ui
