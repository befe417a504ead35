// The two thread hand-overs of the advertising layer: the service's worker
// and the main-thread queue the frame loop drains.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/ads/MainThreadQueue.h"
#include "engine/ads/ServiceWorker.h"

namespace {

TEST(AdsServiceWorker, RunsTasksOnItsOwnThreadInDueOrder) {
  engine::ServiceWorker worker;
  std::mutex m;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  // The returned task copies n, because the parameter is gone once record returns; the vectors and
  // the mutex are captured by reference and stay alive for the whole test.
  auto record = [&](int n) {
    return [&, n] {
      std::lock_guard lock(m);
      order.push_back(n);
      threads.push_back(std::this_thread::get_id());
    };
  };
  // Due order first, posting order for ties.
  worker.Post(0.02, record(3));
  worker.Post(0.0, record(1));
  worker.Post(0.0, record(2));
  // Waiting here is what lets the assertions below read order and threads without taking the lock.
  worker.WaitIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  for (auto id : threads) {
    EXPECT_EQ(id, worker.ThreadId());
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(AdsServiceWorker, ATaskMayPostAnotherAndWaitIdleWaitsForBoth) {
  engine::ServiceWorker worker;
  int runs = 0;  // only the worker touches it until WaitIdle returns
  worker.Post(0.0, [&] {
    ++runs;
    // Posted from inside a running task, so the worker must accept a post from its own thread and
    // count the new task as work before it reports itself idle.
    worker.Post(0.0, [&] { ++runs; });
  });
  worker.WaitIdle();
  EXPECT_EQ(runs, 2);
}

TEST(AdsServiceWorker, DestroyingDropsTasksNotYetDue) {
  bool ran = false;
  {
    engine::ServiceWorker worker;
    // The delay is far longer than the enclosing block lives, so the task can't come due before
    // the worker is destroyed. ran sits outside that block so it can be read afterwards.
    worker.Post(3600.0, [&] { ran = true; });
  }
  EXPECT_FALSE(ran);
}

TEST(AdsMainThreadQueue, CallsPostedOnOtherThreadsRunOnTheDrainingThreadInOrder) {
  engine::MainThreadQueue queue;
  std::vector<int> seen;
  std::vector<std::thread::id> threads;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i)
      queue.Post([&, i] {
        seen.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // Joining first means all three posts are complete, so the drain count is exact and seen is read
  // without a race.
  poster.join();
  EXPECT_TRUE(seen.empty());  // nothing runs before the drain
  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST(AdsMainThreadQueue, ACallPostedWhileDrainingRunsInTheNextDrain) {
  engine::MainThreadQueue queue;
  int inner = 0;
  queue.Post([&] { queue.Post([&] { ++inner; }); });
  queue.Drain();
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(queue.Pending(), 1u);
  queue.Drain();
  EXPECT_EQ(inner, 1);
}

}  // namespace
