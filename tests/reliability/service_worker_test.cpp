// The advertising service's worker while it waits for a delayed task:
// posts that grow its task list must not pull the awaited time from under
// it (ASan caught that wait reading a freed task).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/ads/ServiceWorker.h"

namespace reliability {
namespace {

TEST(ServiceWorkerStress, PostsWhileAWaitIsPendingAllRun) {
  engine::ServiceWorker worker;
  std::atomic<int> ran{0};
  std::atomic<bool> delayedRan{false};
  worker.Post(0.05, [&] { delayedRan = true; });
  worker.WaitUntilTimedWait();  // the worker now waits for it
  for (int i = 0; i < 2000; ++i) worker.Post(i % 2 ? 0.0 : 0.001, [&] { ++ran; });
  worker.WaitIdle();
  EXPECT_EQ(ran, 2000);
  EXPECT_TRUE(delayedRan);
}

}  // namespace
}  // namespace reliability
