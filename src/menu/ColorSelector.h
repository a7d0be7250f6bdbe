#pragma once
// One button per colour variant of the shown car, each painted as slanted bands
// of the variant's swatches; the selected one shows its background.
#include "menu/IColorSelector.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine::ui {
class Button;
}

namespace velora::VeloraMenuUI {

struct ColorSelectorSettings {
  engine::Vec3 buttonScale{0.9f};
  /// deg.
  float colorRotation = 30.0f;
  /// Canvas units of one button's side.
  float buttonSize = 64.0f;
  /// Canvas units between buttons.
  float spacing = 14.0f;
  /// The ring around the selected button.
  engine::Vec4 selectionColor{1.0f, 0.8f, 0.22f, 1.0f};
  /// A sprite (by name) that shapes the swatches and the ring; empty: square ones.
  std::string swatchSprite;
};

class ColorSelector : public engine::WithSettings<engine::Component, ColorSelectorSettings>, public IColorSelector {
public:
  /// The pressed button's index.
  engine::Event<int> onButtonPress;
  std::vector<std::vector<engine::Vec4>> colors;
  std::vector<engine::Handle<engine::ui::Button>> buttons;

  void SetColors(const std::vector<std::vector<engine::Vec4>>& c) override { colors = c; }
  int GetSelectionIndex() const override { return _selected; }
  void SetSelectionIndex(int index) override { UpdateSelectionBackgrounds(index); }
  int AddListener(std::function<void(int)> listener) override;
  void RemoveListener(int id) override;

  void UpdateUI();
  void UpdateSelectionBackgrounds(int selectedIndex);
  /// Buttons shown now.
  int ActiveButtons() const;

private:
  engine::ui::Button& MakeButton(int n);
  engine::ui::SpritePtr Sprite() const;
  void Paint(engine::ui::Button& button, const std::vector<engine::Vec4>& set);
  int _selected = 0;
  int _nextListener = 1;
  std::vector<std::pair<int, std::function<void(int)>>> _listeners;
};

} // namespace velora::VeloraMenuUI
