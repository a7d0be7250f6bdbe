/*
 * Shows the buy button in the colours of its state and with its price, and passes clicks on.
 * SetState and SetPrice each store their value and call Refresh, which redraws everything from the
 * two, so they may come in either order.
 */
#include "menu/MenuCarPurchaseButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"

namespace velora::VeloraMenuUI {

void MenuCarPurchaseButton::awake() {
  container = getComponent<engine::ui::CanvasGroup>();
  button = getComponent<engine::ui::Button>();
  if (engine::ui::Button* b = button.get()) {
    b->onClick.subscribe(*this, [this] { onClick.invoke(); });
    b->pointerDown.subscribe(*this, [this](const engine::ui::PointerEventData&) {
      if (engine::ui::Image* overlay = pressedOverlay.get()) overlay->setAlpha(pressedOverlayPressedAlpha);
    });
    // Alpha 0 hides the overlay again without switching its object off.
    b->pointerUp.subscribe(*this, [this](const engine::ui::PointerEventData&) {
      if (engine::ui::Image* overlay = pressedOverlay.get()) overlay->setAlpha(0.0f);
    });
  }
}

void MenuCarPurchaseButton::SetState(ButtonState state) {
  currentState = state;
  Refresh();
}

void MenuCarPurchaseButton::SetPrice(Price price) {
  currentPrice = price;
  Refresh();
}

// The handles are tested because a state may be set before awake has filled them.
void MenuCarPurchaseButton::Refresh() {
  engine::ui::CanvasGroup* group = container.get();
  // A price set while hidden is kept and appears with the next visible state.
  if (currentState == ButtonState::Hidden) {
    gameObject().setActive(false);
    if (group) group->alpha = 0.0f;
    return;
  }
  gameObject().setActive(true);
  if (group) group->alpha = 1.0f;
  // Every visible state other than ReadyForPurchase gets the cannot-afford colour.
  const engine::Vec4 accent = currentState == ButtonState::ReadyForPurchase ? coinsAccent : cannotAffordAccent;
  for (const auto& g : coloredGraphics)
    if (engine::ui::Graphic* graphic = g.get()) graphic->setColor(accent);
  for (const auto& t : coloredText)
    if (engine::ui::Text* text = t.get()) text->setColor(accent);
  if (engine::ui::Text* price = rightAlignedPriceText.get()) {
    // Read once, on first use, and shared by all these buttons. "N0" means no decimals and grouped
    // digits, so 12500 reads 12,500 in an English locale.
    static const engine::ui::NumberLocale locale = engine::ui::NumberLocale::fromEnvironment();
    price->setText(engine::ui::formatNumber(currentPrice.CoinPrice, "N0", locale));
    price->gameObject().setActive(true);
  }
  if (engine::ui::Image* coin = coinIcon.get()) coin->gameObject().setActive(true);
}

} // namespace velora::VeloraMenuUI
