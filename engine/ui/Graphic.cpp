/*
 * Links a drawable to its rectangle for its lifetime and marks its mesh for rebuilding when
 * enabled. The canvas is found through that rectangle, and is null without one.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::awake() {
  rect_ = RectTransform::link<Graphic>(*this, &RectTransform::graphic_);
  ui_ = &world().module<Interface>();
}

void Graphic::onEnable() { meshDirty_ = true; }

void Graphic::onDestroy() { RectTransform::unlink<Graphic>(rect_, *this, &RectTransform::graphic_); }

Canvas* Graphic::canvas() const { return rect_ ? rect_->rootCanvas() : nullptr; }

} // namespace engine::ui
