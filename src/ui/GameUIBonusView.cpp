#include "ui/GameUIBonusView.h"

#include "ui/TextPop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cstdio>

namespace velora {

void GameUIBonusView::awake() {
  canvasGroup = getComponent<engine::ui::CanvasGroup>();
  Count = nullptr;
  Name = nullptr;
  _popEffect = nullptr;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& o = child->gameObject();
    if (o.name() == "Count") {
      Count = o.getComponent<engine::ui::Text>();
      _popEffect = o.getComponent<TextPop>();
    } else if (o.name() == "Name") {
      Name = o.getComponent<engine::ui::Text>();
    }
  }
}

void GameUIBonusView::Set(const GameUIBonusData& data) {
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
