/*
 * Collects calls under a mutex and runs them in batches on the thread that drains.
 */
#include "engine/ads/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(mutex_);
    // Emptied before running, so a call can Post without deadlocking on mutex_.
    calls.swap(calls_);
  }
  for (auto& call : calls) call();
  return calls.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

}  // namespace engine
