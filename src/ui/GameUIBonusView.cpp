/*
 * Copies one bonus record onto a row's texts, canvas group and pop effect; a part whose handle is
 * empty is skipped.
 */
#include "ui/GameUIBonusView.h"

#include "ui/TextPop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cstdio>

namespace velora {

void GameUIBonusView::Set(const GameUIBonusData& data) {
  // _shownNumber changes only when the text is really written, so a text that is absent now still
  // gets its number later.
  if (engine::ui::Text* t = Count.get(); t && data.Number != _shownNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "+%d", data.Number);
    t->setText(digits);
    _shownNumber = data.Number;
  }
  if (engine::ui::Text* t = Name.get(); t && t->text() != data.Name) t->setText(data.Name);
  if (engine::ui::CanvasGroup* g = canvasGroup.get()) g->alpha = data.Fade;
  if (data.Pop)
    if (TextPop* pop = _popEffect.get()) pop->Pop();
}

void GameUIBonusView::SetActive(bool active) {
  if (gameObject().activeSelf() != active) gameObject().setActive(active);
}

} // namespace velora
