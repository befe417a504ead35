#include "engine/platform/FileWriterThread.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/Threads.h"

namespace engine::fsinternal {
namespace {

// How long the end of the process waits for the writes handed over.
constexpr std::chrono::seconds kExitLimit{10};

struct Queue {
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<std::function<void()>> jobs;
  bool running = false;  // a job is being run
  bool started = false;
  bool Idle() const { return jobs.empty() && !running; }
};

// Never destroyed: the writer may still wait on it while statics go at exit.
Queue* queue = new Queue;
thread_local bool onWriter = false;

void Run(Queue* q) {
  onWriter = true;
  std::unique_lock<std::mutex> lock(q->mutex);
  for (;;) {
    q->wake.wait(lock, [&] { return !q->jobs.empty(); });
    std::function<void()> job = std::move(q->jobs.front());
    q->jobs.pop_front();
    q->running = true;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      Log::Error(std::string("a write failed with an exception: ") + e.what());
    }
    lock.lock();
    q->running = false;
    if (q->jobs.empty()) q->idle.notify_all();
  }
}

void WaitAtExit() {
  if (!FileWriterThread::WaitIdle(kExitLimit))
    Log::Error("the writes handed over were not finished within " + std::to_string(kExitLimit.count()) +
               " s at exit; the next start finishes or drops each change whole");
}

// A fork takes no threads along: the child starts with nothing queued and
// starts a writer of its own when it writes (the parent's queue is emptied
// first, so that nothing is written twice or lost to the child).
void BeforeFork() {
  std::unique_lock<std::mutex> lock(queue->mutex);
  queue->idle.wait(lock, [] { return queue->Idle(); });
  lock.release();
}
void AfterForkInParent() { queue->mutex.unlock(); }
void AfterForkInChild() { queue = new Queue; }

}  // namespace

void FileWriterThread::Submit(std::function<void()> job) {
  if (!kHasThreads || onWriter) {
    job();
    return;
  }
  static std::once_flag once;
  std::call_once(once, [] {
    std::atexit(WaitAtExit);
    if constexpr (kHasThreads) ::pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
  });
  Queue* q = queue;
  std::lock_guard<std::mutex> lock(q->mutex);
  if (!q->started) {
    q->started = true;
    std::thread(Run, q).detach();
  }
  q->jobs.push_back(std::move(job));
  q->wake.notify_one();
}

bool FileWriterThread::WaitIdle(std::chrono::milliseconds limit) {
  if (!kHasThreads || onWriter) return true;
  Queue* q = queue;
  std::unique_lock<std::mutex> lock(q->mutex);
  if (limit == kNoLimit) {
    q->idle.wait(lock, [&] { return q->Idle(); });
    return true;
  }
  return q->idle.wait_for(lock, limit, [&] { return q->Idle(); });
}

bool FileWriterThread::OnWriterThread() { return onWriter; }

}  // namespace engine::fsinternal
