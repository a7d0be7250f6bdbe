/*
 * Registers a screen for focus while it is enabled, through the interface module fetched in awake.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/World.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void FocusScope::awake() { ui_ = &world().module<Interface>(); }
void FocusScope::onEnable() { ui_->add(*this); }
void FocusScope::onDisable() { ui_->remove(*this); }

} // namespace engine::ui
