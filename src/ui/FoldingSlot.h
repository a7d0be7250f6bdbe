#pragma once
// The room an element takes in its column follows its content's height as the
// content folds away (its vertical scale) and goes (inactive), so what comes
// after closes up smoothly instead of leaving a gap.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class LayoutElement;
}

namespace velora {

struct FoldingSlotSettings {
  engine::Handle<engine::GameObject> content;
  /// Canvas units the slot takes while its content shows at full scale.
  float height = 60.0f;
};

class FoldingSlot : public engine::WithSettings<engine::Component, FoldingSlotSettings> {
public:
  /// Canvas units it takes now.
  float CurrentHeight() const;

  void awake() override;
  void update() override;

private:
  engine::Handle<engine::ui::LayoutElement> _layout;
  float _applied = -1.0f;
};

} // namespace velora
