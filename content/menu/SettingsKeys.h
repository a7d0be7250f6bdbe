#pragma once
// The settings screen by keys and gamepad: up and down move the ring over the
// rows, left and right (or Enter, A) change the ringed one, Escape (B) goes back.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <functional>
#include <vector>

namespace velora {
class SettingsPresenter;
}

namespace content {

class SettingsKeys : public engine::Component {
public:
  struct Row {
    engine::Handle<engine::GameObject> ring;
    /// -1 or +1: the direction of the change.
    std::function<void(int)> change;
  };
  std::vector<Row> rows;
  engine::Handle<velora::SettingsPresenter> presenter;
  int focused = -1;

  void update() override;
};

} // namespace content
