#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One background thread that runs posted tasks in the order they fall due
// (ties in the order posted). It stands for the threads an advertising
// network calls back on. The destructor drops what has not run and joins.
class ServiceWorker {
 public:
  ServiceWorker();
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Runs `task` on the worker once `delaySec` of wall time have passed.
  void Post(double delaySec, std::function<void()> task);
  // Blocks until every posted task has run (tests; a delayed task is
  // waited for).
  void WaitIdle();
  // Blocks until the worker waits for a delayed task to fall due (tests).
  void WaitUntilTimedWait();
  std::thread::id ThreadId() const { return thread_.get_id(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    unsigned long long order;
    std::function<void()> fn;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> tasks_;
  unsigned long long nextOrder_ = 0;
  bool running_ = false;  // a task is executing now
  bool timedWait_ = false;  // waiting for a delayed task
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
