#pragma once
// Input from SDL: the window's mouse, touch and keyboard events turned into the
// engine's InputState once per frame. Positions are pixels with the origin at
// the bottom-left; touches get small ids (the lowest free one) for as long as
// the finger stays down.
#include "engine/core/InputState.h"

#include <cstdint>
#include <vector>

namespace engine {

class Window;

class SdlInput : public InputBackend {
public:
  explicit SdlInput(Window& window) : window_(window) {}
  void sample(InputState& state, long frame) override;

private:
  struct Finger {
    std::int64_t sdlId;
    int id;
  };
  int touchId(std::int64_t sdlId, bool create);
  Window& window_;
  std::vector<Finger> fingers_;
};

} // namespace engine
