#pragma once
// The settings screen's arrangement for the window's shape: its two columns of
// rows stand side by side on a wide window and one under the other, in a list
// that scrolls when it must, on an upright one. A wide window has room to spare
// below the columns, so it draws the screen larger, up to `largest` times what
// the upright reference would get, as far as the columns still fit.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class CanvasScaler;
class RectTransform;
}

namespace content {

struct SettingsLayoutSettings {
  /// The rectangle the screen fills.
  engine::Handle<engine::ui::RectTransform> screen;
  /// The page: header, list and version, centred.
  engine::Handle<engine::ui::RectTransform> page;
  /// The scrolling list's content and its two columns.
  engine::Handle<engine::ui::RectTransform> content;
  engine::Handle<engine::ui::RectTransform> first;
  engine::Handle<engine::ui::RectTransform> second;
  /// The screen's canvas scaler.
  engine::Handle<engine::ui::CanvasScaler> scaler;
  /// Canvas units of one column and between the two.
  float columnWidth = 500.0f;
  float gap = 36.0f;
  /// Canvas units above and below the columns (header, version line and margins).
  float frame = 136.0f;
  float largest = 1.3f;
};

class SettingsLayout : public engine::WithSettings<engine::Component, SettingsLayoutSettings> {
public:
  bool Wide() const { return _wide; }

  void start() override { lateUpdate(); }
  void lateUpdate() override;

private:
  bool _wide = false;
  engine::Vec4 _arranged{-1.0f}; // window width and height, first and second column heights
  engine::Vec2 _reference{0.0f}; // the scaler's own reference resolution
};

} // namespace content
