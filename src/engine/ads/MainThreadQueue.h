#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands calls from other threads to the main thread: any thread posts, the
// frame loop drains. Calls run in the order posted; a call posted while
// the queue drains runs in the next drain.
class MainThreadQueue {
 public:
  void Post(std::function<void()> call);
  // Runs every call posted so far; returns how many ran.
  size_t Drain();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> calls_;
};

}  // namespace engine
