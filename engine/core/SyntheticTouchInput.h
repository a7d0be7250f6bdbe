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
  void setFinger(std::optional<Vec2> pixel) {
    finger_ = pixel;
    fraction_ = false;
  }
  /// The same at fractions of the screen's width and height (origin bottom-left):
  /// the touch carries them exactly, so it steers alike at any screen size.
  void setFingerAt(std::optional<Vec2> screenFraction) {
    finger_ = screenFraction;
    fraction_ = true;
  }
  bool fingerDown() const { return down_; }
  InputBackend* inner() const { return inner_.get(); }

  void sample(InputState& state, long frame, float deltaTime) override;

private:
  std::unique_ptr<InputBackend> inner_;
  InputState innerState_;
  std::optional<Vec2> finger_;
  bool fraction_ = false; // finger_ is a fraction of the screen, not pixels
  Vec2 last_{0.0f};
  bool down_ = false;
};

} // namespace engine
