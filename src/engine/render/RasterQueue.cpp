/*
 * Runs queued jobs either on worker threads or inside the caller's Take and Wait. An item moves
 * from queue_ through Execute to done_, while its key stays in pending_ from Add until Take hands
 * the result out. One mutex guards these containers, running_ and stop_; workers and Take release
 * it while a job runs.
 */
#include "engine/render/RasterQueue.h"

#include <algorithm>

#include "engine/platform/Threads.h"

namespace engine {
namespace {
// Set once per worker in Run; other threads keep reading 0.
thread_local int workerIndex = 0;
}  // namespace

RasterQueue::RasterQueue(bool threaded, int workers) {
  if (threaded && kHasThreads)
    for (int i = 0; i < std::max(workers, 1); ++i) threads_.emplace_back([this, i] { Run(i); });
}

int RasterQueue::Worker() { return workerIndex; }

RasterQueue::~RasterQueue() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Jobs not yet started are dropped, while running ones finish before the joins return.
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RasterQueue::Add(Request request, Job job) {
  {
    std::lock_guard lock(mutex_);
    if (pending_.count(request.key)) return;
    pending_.insert(request.key);
    auto same = queue_.end();
    if (request.replaces)
      same = std::find_if(queue_.begin(), queue_.end(),
                          [&](auto& i) { return i.request.replaces && i.request.family == request.family; });
    if (same != queue_.end()) {
      // The superseded job will never run, so its key is freed and can be asked for again.
      pending_.erase(same->request.key);
      *same = Item{std::move(request), std::move(job)};
    } else if (request.replaces || request.now) {
      // Wanted on screen now: ahead of what is made for later.
      auto later = std::find_if(queue_.begin(), queue_.end(),
                                [](auto& i) { return !i.request.replaces && !i.request.now; });
      // Goes before the first item that can wait, but behind earlier urgent ones, which keep their
      // order.
      queue_.insert(later, Item{std::move(request), std::move(job)});
    } else {
      queue_.push_back(Item{std::move(request), std::move(job)});
    }
  }
  wake_.notify_one();
}

bool RasterQueue::Pending(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return pending_.count(key) != 0;
}

size_t RasterQueue::Queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + size_t(running_);
}

RasterQueue::Done RasterQueue::Execute(Item& item) {
  Done done;
  done.request = std::move(item.request);
  done.surface = item.job();
  // Checked here so that a threaded queue scans the pixels on its worker.
  if (done.surface) done.opaque = PixelOps::IsOpaque(done.surface.get());
  return done;
}

std::optional<RasterQueue::Done> RasterQueue::Take() {
  std::unique_lock lock(mutex_);
  if (done_.empty() && threads_.empty() && !queue_.empty()) {
    Item item = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Done done = Execute(item);
    lock.lock();
    done_.push_back(std::move(done));
  }
  if (done_.empty()) return std::nullopt;
  Done done = std::move(done_.front());
  done_.pop_front();
  // Only now may the same key be queued again.
  pending_.erase(done.request.key);
  return done;
}

void RasterQueue::Wait() {
  std::unique_lock lock(mutex_);
  if (threads_.empty()) {
    while (!queue_.empty()) {
      Item item = std::move(queue_.front());
      queue_.pop_front();
      done_.push_back(Execute(item));
    }
    return;
  }
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void RasterQueue::Run(int worker) {
  workerIndex = worker;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Item item = std::move(queue_.front());
    queue_.pop_front();
    // Raised under the same lock as the pop, so Wait cannot see an empty queue while this job is
    // still in flight.
    ++running_;
    lock.unlock();
    Done done = Execute(item);
    lock.lock();
    --running_;
    done_.push_back(std::move(done));
    if (queue_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace engine
