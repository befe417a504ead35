#pragma once
// The one thread that makes the file layer's writes to disk, in the order
// they were handed over, so that the thread handing them over never waits
// on the disk. Where the build has no threads (a browser build without
// pthreads), each job runs at once on the caller.
#include <chrono>
#include <functional>

namespace engine::fsinternal {

class FileWriterThread {
 public:
  static constexpr std::chrono::milliseconds kNoLimit = std::chrono::milliseconds::max();

  // Runs `job` after every job handed over before it.
  static void Submit(std::function<void()> job);
  // Waits until every job handed over so far has run; false when `limit`
  // passed first. Returns at once on the writer thread itself.
  static bool WaitIdle(std::chrono::milliseconds limit = kNoLimit);
  static bool OnWriterThread();
};

}  // namespace engine::fsinternal
