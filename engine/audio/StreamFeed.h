#pragma once
// A stream read ahead into a small ring: a producer makes frames into it and the
// mixer takes them out. The producer is a thread of the feed's own, which keeps
// the ring full a little ahead of the player; or, where there are no threads,
// whoever calls `fill` on the main thread, a slice at a time.
#include "engine/audio/SoundStream.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace engine {

class StreamFeed {
public:
  enum class Producer { thread, caller };
  /// Frames made at a time.
  static constexpr std::size_t kBlockFrames = 1024;

  StreamFeed(std::unique_ptr<SoundStream> stream, int channels, std::size_t capacityFrames, Producer producer);
  /// Stops the producer (waiting for the block it is making).
  ~StreamFeed();
  StreamFeed(const StreamFeed&) = delete;
  StreamFeed& operator=(const StreamFeed&) = delete;

  int channels() const { return channels_; }
  /// Frames ready to be taken.
  std::size_t available() const;
  /// Takes frames into `out` (whole frames); false, taking nothing, unless all are ready.
  bool take(std::span<float> out);
  /// Makes up to `frames` more now (a caller-fed feed); wakes a thread-fed one.
  void fill(std::size_t frames);

private:
  std::size_t space() const;
  /// `frames` frames from frame `first` as runs that do not cross the ring's end:
  /// copy(ring frame, frames done so far, run length).
  template <class Copy>
  void eachRun(std::size_t first, std::size_t frames, Copy&& copy) const;
  void produceBlock();
  void run();

  std::unique_ptr<SoundStream> stream_;
  int channels_;
  std::size_t capacity_; // frames
  std::vector<float> ring_;
  std::vector<float> block_;
  std::atomic<std::size_t> written_{0}, read_{0}; // frames since the start
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

} // namespace engine
