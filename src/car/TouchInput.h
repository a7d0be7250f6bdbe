#pragma once
// Reduces touches and mouse clicks to one pointer: the first touch, else the mouse
// while its main button is held. Positions in pixels (origin bottom-left, y up),
// in screen fractions and centred (-1..1, (0, 0) at the middle). The fractions are
// held to kFingerSteps steps across the screen, the grid a recorded run keeps the
// finger on, so a replay steers exactly as the run did. A replay feeds its
// recorded finger in place of the screen's pointers.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "records/FingerTrack.h"

#include <cstdint>

namespace engine {
class InputState;
}

namespace velora {

enum class InputMode : std::int32_t { Mouse = 0, Touch = 1 };

class TouchInput : public engine::Component {
public:
  /// px; (0, 0) while nothing is pressed.
  engine::Vec2 pixelPosition{0.0f};
  /// [0, 1] per axis; (0, 0) while nothing is pressed.
  engine::Vec2 screenPosition{0.0f};
  /// screenPosition minus its value before this frame's sample.
  engine::Vec2 screenPositionChange{0.0f};
  /// [-1, 1] per axis; (0, 0) at the centre and while nothing is pressed.
  engine::Vec2 centeredScreenPosition{0.0f};
  bool touched = false;
  bool touchedLastFrame = false;
  /// True in the one frame in which the press ended.
  bool justReleased = false;
  /// The source of the last press; kept while nothing is pressed.
  InputMode inputMode = InputMode::Mouse;
  /// centeredScreenPosition of the frame in which the current (or last) press began.
  engine::Vec2 TouchOriginCentered{0.0f};
  /// The sampled pointer as the interface names it: the touch's id, or -1 for
  /// the mouse; kept while nothing is pressed.
  int pointerId = -1;

  /// The pointer id of a fed finger, which no interface element ever owns.
  static constexpr int kFedPointerId = -2;

  /// Samples the world's input; runs every frame, and may be run directly.
  void Sample();
  void Sample(const engine::InputState& input);
  /// From the next update on the pointer is this finger, not the screen's (a
  /// replay's): down at x steps of kFingerSteps across, or up. The screen's
  /// pointers then reach only the interface.
  void Feed(FingerSample finger);
  bool Fed() const { return _fed; }

  void update() override;

private:
  /// Takes a pointer (or none) at a pixel and at fractions of the screen.
  void Take(bool down, engine::Vec2 pixel, engine::Vec2 fraction);

  bool _fed = false;
  FingerSample _fedFinger;
};

} // namespace velora
