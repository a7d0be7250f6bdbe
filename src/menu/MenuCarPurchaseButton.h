#pragma once
// The showroom's buy button: hidden for an owned car, else the car's price in
// coins, gold when the player can afford it and grey when not.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Text;
} // namespace engine::ui

namespace velora::VeloraMenuUI {

struct MenuCarPurchaseButtonSettings {
  engine::Handle<engine::ui::Image> pressedOverlay;
  float pressedOverlayPressedAlpha = 0.2f;
  engine::Vec4 coinsAccent{1.0f, 0.922f, 0.016f, 1.0f};
  engine::Vec4 cannotAffordAccent{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Handle<engine::ui::Text> rightAlignedPriceText;
  engine::Handle<engine::ui::Image> coinIcon;
  std::vector<engine::Handle<engine::ui::Graphic>> coloredGraphics;
  std::vector<engine::Handle<engine::ui::Text>> coloredText;
};

class MenuCarPurchaseButton : public engine::WithSettings<engine::Component, MenuCarPurchaseButtonSettings> {
public:
  enum class ButtonState { ReadyForPurchase, CannotAfford, Hidden };
  struct Price {
    int CoinPrice = 0;
  };

  engine::Event<> onClick;
  ButtonState currentState = ButtonState::Hidden;
  Price currentPrice;
  /// Its canvas group and button, taken at creation.
  engine::Handle<engine::ui::CanvasGroup> container;
  engine::Handle<engine::ui::Button> button;

  void SetState(ButtonState state);
  void SetPrice(Price price);

  void awake() override;

private:
  void Refresh();
};

} // namespace velora::VeloraMenuUI
