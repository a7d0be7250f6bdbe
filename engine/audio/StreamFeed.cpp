/*
 * A ring shared by one producer and one consumer without a lock around the samples. Each side
 * advances only its own counter, written_ or read_, after its copy is done; the counters run on,
 * and only positions in the ring wrap. The mutex and condition variable serve just to stop the
 * thread and let it sleep while the ring is full.
 */
#include "engine/audio/StreamFeed.h"

#include "engine/audio/BackgroundThread.h"

#include <algorithm>
#include <chrono>

namespace engine {

StreamFeed::StreamFeed(std::unique_ptr<SoundStream> stream, int channels, std::size_t capacityFrames,
                       Producer producer)
    : stream_(std::move(stream)), channels_(channels == 2 ? 2 : 1),
      capacity_(std::max(capacityFrames, 2 * kBlockFrames)),
      ring_(capacity_ * static_cast<std::size_t>(channels_)), block_(kBlockFrames * static_cast<std::size_t>(channels_)) {
  // Started in the body, once the members it uses are built. Without a stream there is no
  // producer, and the feed stays empty.
  if (producer == Producer::thread && stream_) thread_ = std::thread([this] { run(); });
}

StreamFeed::~StreamFeed() {
  if (!thread_.joinable()) return;
  {
    // Set under the lock, so it cannot slip between the thread's test of stop_ and its wait.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

template <class Copy>
void StreamFeed::eachRun(std::size_t first, std::size_t frames, Copy&& copy) const {
  // With a capacity of 4096, 1024 frames from frame 3584 become 512 at ring frame 3584 and 512 at
  // 0.
  for (std::size_t done = 0; done < frames;) {
    const std::size_t at = (first + done) % capacity_;
    const std::size_t run = std::min(frames - done, capacity_ - at);
    copy(at, done, run);
    done += run;
  }
}

// For the consumer's side: the acquire pairs with the release in produceBlock, so frames counted
// here are already in the ring.
std::size_t StreamFeed::available() const {
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
}

std::size_t StreamFeed::space() const {
  return capacity_ - (written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
}

bool StreamFeed::take(std::span<float> out) {
  const auto c = static_cast<std::size_t>(channels_);
  const std::size_t frames = out.size() / c;
  if (frames > available()) return false;
  const std::size_t from = read_.load(std::memory_order_relaxed);
  eachRun(from, frames, [&](std::size_t at, std::size_t done, std::size_t run) {
    std::copy_n(ring_.begin() + static_cast<long>(at * c), run * c, out.begin() + static_cast<long>(done * c));
  });
  read_.store(from + frames, std::memory_order_release);
  if (thread_.joinable()) wake_.notify_one();
  return true;
}

void StreamFeed::produceBlock() {
  const auto c = static_cast<std::size_t>(channels_);
  stream_->read(block_);
  const std::size_t to = written_.load(std::memory_order_relaxed);
  eachRun(to, kBlockFrames, [&](std::size_t at, std::size_t done, std::size_t run) {
    std::copy_n(block_.begin() + static_cast<long>(done * c), run * c, ring_.begin() + static_cast<long>(at * c));
  });
  written_.store(to + kBlockFrames, std::memory_order_release);
}

void StreamFeed::fill(std::size_t frames) {
  if (thread_.joinable()) {
    wake_.notify_one();
    return;
  }
  if (!stream_) return;
  // Works in whole blocks: fill(1500) makes two, 2048 frames, if there is room.
  for (std::size_t made = 0; made < frames && space() >= kBlockFrames; made += kBlockFrames) produceBlock();
}

void StreamFeed::run() {
  lowerThisThreadsPriority();
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (space() >= kBlockFrames) {
      // Unlocked while a block is made, so the destructor can set stop_ meanwhile; the loop sees
      // it before starting another.
      lock.unlock();
      produceBlock();
      lock.lock();
      continue;
    }
    // Woken by a take; the timeout only guards against a missed wake-up.
    wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_ || space() >= kBlockFrames; });
  }
}

} // namespace engine
