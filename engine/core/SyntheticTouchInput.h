#pragma once
// An input back end that lays one synthetic finger over another back end's input,
// so a program (an autopilot, a replay) plays through the same touch path as a
// person. While the finger is down every real pointer (touches, the held mouse)
// is filtered out, so a hand on the mouse cannot fight it; when it is up the inner
// back end's input passes through untouched.
#include "engine/core/InputState.h"

#include <memory>
#include <optional>

namespace engine {

class SyntheticTouchInput : public InputBackend {
public:
  static constexpr int kTouchId = 2000;

  explicit SyntheticTouchInput(std::unique_ptr<InputBackend> inner = nullptr) : inner_(std::move(inner)) {}

  /// The finger from the next sample on: down at a pixel position (origin
  /// bottom-left), or lifted with nullopt.
  void setFinger(std::optional<Vec2> pixel) { finger_ = pixel; }
  bool fingerDown() const { return down_; }
  InputBackend* inner() const { return inner_.get(); }

  void sample(InputState& state, long frame, float deltaTime) override;

private:
  std::unique_ptr<InputBackend> inner_;
  InputState innerState_;
  std::optional<Vec2> finger_;
  Vec2 last_{0.0f};
  bool down_ = false;
};

} // namespace engine
