#pragma once
// Tells when a renderer of its object comes into or leaves every camera's view.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace velora {

class VisibilityListener : public engine::Component {
public:
  engine::Event<> BecameVisible;
  engine::Event<> BecameInvisible;
  engine::Event<bool> VisibilityChange;

  void onBecameVisible() override {
    BecameVisible.invoke();
    VisibilityChange.invoke(true);
  }
  void onBecameInvisible() override {
    BecameInvisible.invoke();
    VisibilityChange.invoke(false);
  }
};

} // namespace velora
