#pragma once
// One bonus row of the HUD: "+points" and the bonus's name, faded as a whole by
// its canvas group.
#include "ui/GameUIBonusData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace velora {

class TextPop;

struct GameUIBonusViewSettings {
  engine::Handle<engine::ui::Text> Count;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::CanvasGroup> canvasGroup;
  engine::Handle<TextPop> _popEffect;
};

class GameUIBonusView : public engine::WithSettings<engine::Component, GameUIBonusViewSettings> {
public:
  void Set(const GameUIBonusData& data);
  void SetActive(bool active);

private:
  int _shownNumber = -1;
};

} // namespace velora
