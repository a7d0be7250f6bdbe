#pragma once
// The settings screen's arrangement for the window's shape: its two columns of
// rows stand side by side on a wide window and one under the other, in a list
// that scrolls when it must, on an upright one.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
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
  /// Canvas units of one column and between the two.
  float columnWidth = 500.0f;
  float gap = 36.0f;
};

class SettingsLayout : public engine::WithSettings<engine::Component, SettingsLayoutSettings> {
public:
  bool Wide() const { return _wide; }

  void start() override { lateUpdate(); }
  void lateUpdate() override;

private:
  bool _wide = false;
  engine::Vec3 _arranged{-1.0f}; // screen width, first and second column heights
};

} // namespace content
