#pragma once
// The menu's arrangement for the window's shape. Upright, the showroom sits over
// the stage list, and raising the list shrinks the showroom; on a wide window
// the showroom takes the left and the list the right, side by side. Also keeps
// the thumbnail strip's cars on their rail, and the car's picture unstretched and filmed
// at the size the window shows it.
#include "menu/MenuUITranslation.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class LayoutElement;
class RawImage;
class RectTransform;
} // namespace engine::ui

namespace velora::VeloraMenuUI {
class CarView;
}

namespace content {

struct MenuLayoutSettings {
  /// The rectangle the menu fills (the screen's safe area).
  engine::Handle<engine::ui::RectTransform> canvas;
  engine::Handle<velora::VeloraMenuUI::MenuUITranslation> showroom;
  engine::Handle<engine::ui::RectTransform> largeExtent;
  engine::Handle<engine::ui::RectTransform> smallExtent;
  engine::Handle<engine::ui::RectTransform> stageList;
  engine::Handle<engine::ui::LayoutElement> stageSpacer;
  engine::Handle<engine::ui::RectTransform> stripContent;
  /// Its cars set the strip's length from the start, before their thumbnails are made.
  engine::Handle<velora::VeloraMenuUI::CarView> cars;
  engine::Handle<engine::ui::RawImage> carImage;
  /// Canvas units between thumbnail centres.
  float thumbnailSpacing = 185.0f;
};

class MenuLayout : public engine::WithSettings<engine::Component, MenuLayoutSettings> {
public:
  /// Upright: the bottoms of the showroom's large and small extents, shares of the height.
  static constexpr float kLargeBottom = 0.42f;
  static constexpr float kSmallBottom = 0.74f;
  /// Canvas units of the top bar.
  static constexpr float kTopBar = 76.0f;
  /// Wide: the showroom's share of the width.
  static constexpr float kWideShowroom = 0.56f;
  /// Pixels across the car's picture at most.
  static constexpr float kLargestCarPicture = 1024.0f;

  bool Wide() const { return _wide == 1; }

  void start() override { Apply(true); }
  void lateUpdate() override { Apply(false); }

private:
  void Apply(bool force);
  void Arrange(bool wide, engine::Vec2 size);
  void Strip();
  void Crop();
  void Resolution();
  int _wide = -1;
  engine::Vec2 _size{0.0f};
};

} // namespace content
