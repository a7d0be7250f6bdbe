#include "engine/ui/Mask.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::awake() {
  rect_ = getComponent<RectTransform>();
  VELORA_ASSERT(rect_.value != nullptr, "a Mask needs a RectTransform on its object (add it first)");
  if (rect_) rect_->mask_ = this;
}
void Mask::onDestroy() {
  if (rect_ && rect_->mask_ == this) rect_->mask_ = nullptr;
}

void RectMask::awake() {
  rect_ = getComponent<RectTransform>();
  VELORA_ASSERT(rect_.value != nullptr, "a RectMask needs a RectTransform on its object (add it first)");
  if (rect_) rect_->rectMask_ = this;
}
void RectMask::onDestroy() {
  if (rect_ && rect_->rectMask_ == this) rect_->rectMask_ = nullptr;
}

} // namespace engine::ui
