#pragma once
// Shows or hides the scene object that carries a component.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace velora::OtherExtentions {

inline void SetActive(engine::Component* component, bool active) {
  if (component) component->gameObject().setActive(active);
}
inline void SetActive(engine::Component& component, bool active) { SetActive(&component, active); }

} // namespace velora::OtherExtentions
