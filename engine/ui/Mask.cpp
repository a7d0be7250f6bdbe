/*
 * Links each mask component to its element's RectTransform on awake and unlinks it on destruction,
 * with a separate member of the rectangle for each kind.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::awake() { rect_ = RectTransform::link(*this, &RectTransform::mask_); }
void Mask::onDestroy() { RectTransform::unlink(rect_, *this, &RectTransform::mask_); }

void RectMask::awake() { rect_ = RectTransform::link(*this, &RectTransform::rectMask_); }
void RectMask::onDestroy() { RectTransform::unlink(rect_, *this, &RectTransform::rectMask_); }

} // namespace engine::ui
