#pragma once
// One bonus row of the HUD: "+points" and the bonus's name. Its parts are the
// children named "Count" and "Name" and the canvas group on its object, found
// when the row is made, so a copy of the row finds its own.
#include "ui/GameUIBonusData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace velora {

class TextPop;

class GameUIBonusView : public engine::Component {
public:
  engine::Handle<engine::ui::Text> Count;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::CanvasGroup> canvasGroup;
  engine::Handle<TextPop> _popEffect;

  void Set(const GameUIBonusData& data);
  void SetActive(bool active);

  void awake() override;

private:
  int _shownNumber = -1;
};

} // namespace velora
