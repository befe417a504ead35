#include "engine/ads/ServiceWorker.h"

#include <algorithm>

namespace engine {

#ifdef __EMSCRIPTEN__
// A browser page without shared memory has no threads: the tasks run on the
// caller's thread when it waits for them, in the order they fall due. Every
// caller posts, then waits.
ServiceWorker::ServiceWorker() = default;

ServiceWorker::~ServiceWorker() = default;

void ServiceWorker::Post(double delaySec, std::function<void()> task) {
  const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, delaySec)));
  tasks_.push_back({Clock::now() + delay, nextOrder_++, std::move(task)});
}

void ServiceWorker::WaitIdle() {
  while (!tasks_.empty() && !running_) {
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    auto fn = std::move(next->fn);
    tasks_.erase(next);
    running_ = true;
    fn();
    running_ = false;
  }
}

void ServiceWorker::Run() {}
#else
ServiceWorker::ServiceWorker() : thread_([this] { Run(); }) {}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceWorker::Post(double delaySec, std::function<void()> task) {
  const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, delaySec)));
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({Clock::now() + delay, nextOrder_++, std::move(task)});
  }
  wake_.notify_all();
}

void ServiceWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || (tasks_.empty() && !running_); });
}

void ServiceWorker::WaitUntilTimedWait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || timedWait_; });
}

void ServiceWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next->due > Clock::now()) {
      // A copy: a Post while we wait may move the tasks and their times.
      const Clock::time_point due = next->due;
      timedWait_ = true;
      idle_.notify_all();
      wake_.wait_until(lock, due);
      timedWait_ = false;
      continue;
    }
    auto fn = std::move(next->fn);
    tasks_.erase(next);
    running_ = true;
    lock.unlock();
    fn();
    fn = nullptr;  // captured state dies on the worker, outside the lock
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
  tasks_.clear();
  idle_.notify_all();
}
#endif

}  // namespace engine
