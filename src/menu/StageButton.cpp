/*
 * Finds a stage button's parts once, by child position, and writes the stage's picture, name, best
 * score and price into them. The part accessors run the search themselves, so callers need no
 * set-up call first. SetInteractable and SetLocked remember the state they last showed and return
 * early when it has not changed; Set forgets both, so the next calls paint again. A missing part
 * stays null and is skipped.
 */
#include "menu/StageButton.h"

#include "game/StageConfig.h"
#include "menu/Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace velora::VeloraMenuUI {
namespace {

// Null when there are too few children, which On passes along, so a shorter layout only loses the
// parts it lacks.
engine::GameObject* Child(engine::Transform& t, std::size_t i) {
  return i < t.children().size() ? &t.children()[i]->gameObject() : nullptr;
}
template <class T>
T* On(engine::GameObject* o) {
  return o ? o->getComponent<T>() : nullptr;
}

} // namespace

void StageButton::FindParts() {
  if (_found) return;
  // Set before searching, so a part not found now is not looked for again, even if children are
  // added later.
  _found = true;
  engine::Transform& t = transform();
  _button = getComponent<engine::ui::Button>();
  // The face colour and the trophy sprite are saved before the setters change them:
  // SetInteractable tints from the one, SetLocked restores the other.
  if (engine::ui::Button* b = _button.get())
    if (engine::ui::Graphic* face = b->targetGraphic.get()) _faceColor = face->color();
  _stageImage = On<engine::ui::RawImage>(Child(t, 0));
  _text = On<engine::ui::Text>(Child(t, 1));
  if (engine::GameObject* score = Child(t, 2)) {
    _trophy = On<engine::ui::Image>(Child(score->transform(), 0));
    if (engine::ui::Image* trophy = _trophy.get()) _trophyIcon = trophy->sprite();
    _highScore = On<engine::ui::Text>(Child(score->transform(), 1));
  }
  if (engine::GameObject* tag = Child(t, 3)) {
    _priceTag = *tag;
    if (engine::GameObject* first = Child(tag->transform(), 0))
      _priceText = On<engine::ui::Text>(Child(first->transform(), 0));
  }
}

engine::ui::Button* StageButton::ButtonComponent() { FindParts(); return _button.get(); }
engine::ui::RawImage* StageButton::StageImage() { FindParts(); return _stageImage.get(); }
engine::ui::Text* StageButton::Text() { FindParts(); return _text.get(); }
engine::ui::Image* StageButton::TrophyImage() { FindParts(); return _trophy.get(); }
engine::ui::Text* StageButton::HighScoreText() { FindParts(); return _highScore.get(); }
engine::GameObject* StageButton::PriceTag() { FindParts(); return _priceTag.get(); }
engine::ui::Text* StageButton::PriceText() { FindParts(); return _priceText.get(); }

void StageButton::Set(const StageConfig& stage, const Controller& controller) {
  if (engine::ui::RawImage* image = StageImage()) image->setTexture(stage.image);
  if (engine::ui::Text* name = Text()) name->setText(stage.displayName);
  // Kept so that SetLocked(false) can put the score back after "Locked" has replaced it.
  _bestText = std::to_string(controller.GetHighScore(stage.apiName));
  if (engine::ui::Text* score = HighScoreText()) score->setText(_bestText);
  // -1 equals neither 0 nor 1, so the next call gets past the early return whichever way it goes.
  _locked = -1;
  _shownInteractable = -1;
  if (engine::ui::Text* price = PriceText()) price->setText("$" + std::to_string(stage.cost));
}

void StageButton::SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  if (graphic) graphic->setAlpha(alpha);
}

// Changes the look and this component's own flag, not the engine button's, because StagesView also
// buys stages through taps on dimmed buttons.
void StageButton::SetInteractable(bool on) {
  if (_shownInteractable == (on ? 1 : 0)) return; // the list refreshes every frame
  _shownInteractable = on ? 1 : 0;
  // Tints from the saved colour, not the current one, so repeated switching does not build up: a
  // 0.8 channel with a 0.5 disabled tint gives 0.4, and 0.8 again under a normal tint of 1.
  if (engine::ui::Button* button = ButtonComponent())
    if (engine::ui::Graphic* face = button->targetGraphic.get())
      face->setColor(_faceColor * (on ? button->colors.normal : button->colors.disabled));
  const float alpha = on ? 1.0f : nonInteractbleAlpha;
  SetAlpha(TrophyImage(), alpha);
  SetAlpha(Text(), alpha);
  SetAlpha(HighScoreText(), alpha);
  interactable = on;
}

// The tag must be active exactly when owned is false, so equal values mean it is in the wrong
// state and has to be switched.
void StageButton::SetOwned(bool owned) {
  if (engine::GameObject* tag = PriceTag())
    if (tag->activeSelf() == owned) tag->setActive(!owned);
}

void StageButton::SetLocked(bool locked) {
  if (_locked == (locked ? 1 : 0)) return;
  _locked = locked ? 1 : 0;
  if (engine::ui::Image* trophy = TrophyImage())
    if (lockedIcon) trophy->setSprite(locked ? lockedIcon : _trophyIcon);
  if (engine::ui::Text* score = HighScoreText()) score->setText(locked ? std::string("Locked") : _bestText);
}

} // namespace velora::VeloraMenuUI
