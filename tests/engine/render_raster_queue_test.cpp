#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

#include "engine/render/PixelOps.h"
#include "engine/render/RasterQueue.h"

namespace {

using engine::RasterQueue;

RasterQueue::Job Job(std::atomic<int>* runs, int w = 4) {
  return [runs, w] {
    ++*runs;
    return engine::PixelOps::NewSurface(w, 2);
  };
}

RasterQueue::Request Req(std::string key, std::string family = {}, bool replaces = false) {
  RasterQueue::Request r;
  r.key = std::move(key);
  r.family = std::move(family);
  r.replaces = replaces;
  return r;
}

std::set<std::string> TakeAll(RasterQueue& queue) {
  std::set<std::string> keys;
  while (auto done = queue.Take()) {
    EXPECT_TRUE(done->surface);
    EXPECT_FALSE(done->opaque);  // a new surface is clear
    keys.insert(done->request.key);
  }
  return keys;
}

TEST(RasterQueue, RunsEachKeyOnceAndReplacesStaleSizesOfAFamily) {
  for (bool threaded : {false, true}) {
    RasterQueue queue(threaded);
    std::atomic<int> runs = 0;
    // Unthreaded, nothing runs until a result is asked for; threaded, the
    // first job holds the worker while the rest are queued, so which jobs
    // run does not depend on how fast the worker wakes.
    std::mutex gate;
    std::condition_variable turn;
    bool started = false, released = !threaded;
    queue.Add(Req("first"), [&] {
      std::unique_lock lock(gate);
      started = true;
      turn.notify_all();
      turn.wait(lock, [&] { return released; });
      ++runs;
      return engine::PixelOps::NewSurface(4, 2);
    });
    if (threaded) {
      std::unique_lock lock(gate);
      turn.wait(lock, [&] { return started; });
    }
    queue.Add(Req("first"), Job(&runs));  // queued already
    queue.Add(Req("pop|10", "pop", true), Job(&runs));
    queue.Add(Req("pop|12", "pop", true), Job(&runs));
    queue.Add(Req("pop|14", "pop", true), Job(&runs));
    queue.Add(Req("pop|20", "pop", false), Job(&runs));  // asked for ahead: kept
    EXPECT_TRUE(queue.Pending("first"));
    EXPECT_FALSE(queue.Pending("pop|10"));
    EXPECT_FALSE(queue.Pending("pop|12"));
    {
      std::lock_guard lock(gate);
      released = true;
    }
    turn.notify_all();
    // What a tween waits for comes before what is made for later.
    if (!threaded) EXPECT_EQ(queue.Take()->request.key, "pop|14");
    queue.Wait();
    const std::set<std::string> expected = threaded ? std::set<std::string>{"first", "pop|14", "pop|20"}
                                                    : std::set<std::string>{"first", "pop|20"};
    EXPECT_EQ(TakeAll(queue), expected) << threaded;
    EXPECT_EQ(runs.load(), 3) << threaded;  // the stale sizes never ran
    EXPECT_FALSE(queue.Pending("first"));
    EXPECT_EQ(queue.Queued(), 0u);
    // Taken, a key may be asked for again.
    queue.Add(Req("first"), Job(&runs));
    queue.Wait();
    EXPECT_EQ(TakeAll(queue), std::set<std::string>{"first"});
  }
}

TEST(RasterQueue, AFailedJobIsReportedWithoutASurface) {
  RasterQueue queue(false);
  queue.Add(Req("broken"), [] { return engine::SurfacePtr(); });
  auto done = queue.Take();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->request.key, "broken");
  EXPECT_FALSE(done->surface);
  EXPECT_FALSE(queue.Take());
}

}  // namespace

namespace {

// Each worker runs its own jobs at the same time as the others, and knows
// itself by its index: three jobs that each wait for the other two finish
// only if three workers run them.
TEST(RasterQueue, WorkersRunJobsSideBySideEachKnowingItsIndex) {
  constexpr int kWorkers = 3;
  RasterQueue queue(true, kWorkers);
  std::mutex mutex;
  std::condition_variable all;
  int started = 0;
  std::set<int> workers;
  for (int i = 0; i < kWorkers; ++i)
    queue.Add(Req("job" + std::to_string(i)), [&]() -> engine::SurfacePtr {
      std::unique_lock lock(mutex);
      workers.insert(RasterQueue::Worker());
      ++started;
      all.notify_all();
      // Bounded, so that a queue running one job at a time fails instead of hanging.
      if (!all.wait_for(lock, std::chrono::seconds(20), [&] { return started == kWorkers; })) return nullptr;
      return engine::PixelOps::NewSurface(1, 1);
    });
  queue.Wait();
  EXPECT_EQ(TakeAll(queue).size(), size_t(kWorkers));
  EXPECT_EQ(workers, (std::set<int>{0, 1, 2}));
}

TEST(RasterQueue, AJobWantedNowRunsBeforeWhatIsMadeForLater) {
  RasterQueue queue(false);
  std::atomic<int> runs = 0;
  queue.Add(Req("later1"), Job(&runs));
  queue.Add(Req("later2"), Job(&runs));
  RasterQueue::Request now = Req("now");
  now.now = true;
  queue.Add(now, Job(&runs));
  EXPECT_EQ(queue.Take()->request.key, "now");
  EXPECT_EQ(queue.Take()->request.key, "later1");
  EXPECT_EQ(RasterQueue::Worker(), 0) << "an unthreaded queue runs its jobs as worker 0";
}

}  // namespace
