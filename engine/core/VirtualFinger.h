#pragma once
// A finger that steering keys, the D-pad and a gamepad stick move, so a player
// without a touch screen or a mouse steers through the same touch path a finger
// takes. It comes down at the steering origin (the middle of the screen, low
// down) when a steering key is held or the stick leaves its dead zone, slides
// sideways at a steering rate (not an instant full lock), eases back to the
// origin when let go and then lifts. A real touch or the held main mouse button
// always wins: the finger lifts at once and stays up while either lasts. Keys
// and the D-pad leave it alone while a text field takes typing or a screen
// takes them to move its focus (InputState::navigationActive).
#include "engine/core/InputState.h"

namespace engine {

class VirtualFinger {
public:
  /// Touch id of the finger; real touches count up from 0.
  static constexpr int kTouchId = 1000;

  /// [0, 1] of the screen height from the bottom: where the finger comes down.
  float originHeight = 0.25f;
  /// (0, 0.5] of the screen width: the farthest it goes either side of the middle.
  /// Half the width is the screen's edge: 1 in centred units, past full lock of
  /// the default steering slider (0.889 of the half screen) by an eighth.
  float travel = 0.5f;
  /// Screen widths per second while steering: the default slider's edge in 0.18 s.
  float speed = 2.5f;
  /// s: time constant of the ease back to the origin once let go.
  float returnTime = 0.06f;
  /// Screen widths per second the ease back never drops below, so it ends.
  float minReturnSpeed = 0.5f;

  /// Lays down, moves or lifts the finger in state.touches from this frame's keys,
  /// D-pad and stick. Call after the frame's real events are in the state.
  void update(InputState& state, float deltaTime);

  bool down() const { return down_; }
  /// [-1, 1]: where the finger is, as a fraction of travel (+1 is right).
  float offset() const { return offset_; }

private:
  /// Where it is as fractions of the screen, and in pixels.
  Vec2 screenFraction() const;
  Vec2 pixelPosition(const InputState& state) const;
  bool down_ = false;
  float offset_ = 0.0f;
};

} // namespace engine
