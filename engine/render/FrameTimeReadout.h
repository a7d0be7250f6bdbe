#pragma once
// Development builds: the frame time in a corner of the screen, smoothed and
// refreshed a few times a second. Without the font it draws nothing.
#include "engine/render/Font.h"

#include <memory>
#include <string>

namespace engine {

class Rendering;

class FrameTimeReadout {
public:
  explicit FrameTimeReadout(Rendering& rendering);
  ~FrameTimeReadout();
  FrameTimeReadout(const FrameTimeReadout&) = delete;
  FrameTimeReadout& operator=(const FrameTimeReadout&) = delete;

  /// The real length of the frame just finished, seconds.
  void addFrame(float seconds);
  const std::string& text() const { return text_; }

private:
  void draw(ScreenDrawList& list, int width, int height);
  Rendering& rendering_;
  int drawer_ = 0;
  FontPtr font_;
  float worst_ = 0.0f;
  int frames_ = 0;
  float sinceUpdate_ = 0.0f;
  std::string text_;
};

} // namespace engine
