#include "engine/ui/Graphic.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Graphic::Graphic(const Graphic& o)
    : Component(o), raycastTarget(o.raycastTarget), color_(o.color_), tint_(o.tint_), material_(o.material_) {}

void Graphic::awake() {
  rect_ = getComponent<RectTransform>();
  VELORA_ASSERT(rect_.value != nullptr, "an interface graphic needs a RectTransform on its object (add it first)");
  ui_ = &world().module<Interface>();
  if (rect_) rect_->graphic_ = this;
}

void Graphic::onEnable() { meshDirty_ = true; }

void Graphic::onDestroy() {
  if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
}

Canvas* Graphic::canvas() const { return rect_ ? rect_->rootCanvas() : nullptr; }

} // namespace engine::ui
