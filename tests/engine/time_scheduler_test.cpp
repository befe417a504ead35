/*
 * Steps the shared Scheduler by hand with chosen times and reads, from a log the callbacks write,
 * what ran and in which order. The last test runs a whole Frame::Step instead, to see the
 * scheduler take its place among the other phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/framework/FrameEvent.h"
#include "engine/app/Frame.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  // The scheduler outlives each test while the callbacks capture this fixture, so a call left
  // pending would later write to a destroyed log.
  void SetUp() override { Scheduler::Instance().CancelAll(); }
  void TearDown() override { Scheduler::Instance().CancelAll(); }
  static void Step(double dt) { Scheduler::Instance().Update(dt); }
  Scheduler& s = Scheduler::Instance();
  std::vector<std::string> log;
};

TEST_F(SchedulerTest, DelayedCallsRunOnTheFrameThatReachesThemInDueOrder) {
  s.After(0.5, [&] { log.push_back("half"); });
  s.After(0.2, [&] { log.push_back("fifth"); });
  s.After(0.2, [&] { log.push_back("fifth again"); });
  s.NextFrame([&] { log.push_back("next"); });
  Step(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"next"});
  Step(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"next", "fifth", "fifth again"}));
  // The steps add up to 0.5 only within rounding, and the call must still come by the sixth. Equal
  // due times ran in the order they were added.
  for (int i = 0; i < 6; ++i) Step(1.0 / 60);  // 0.4 + 0.1 in frames of 1/60
  EXPECT_EQ(log.back(), "half");
  EXPECT_EQ(s.PendingCount(), 0u);
}

TEST_F(SchedulerTest, CallsMadeWhileRunningWaitForTheNextFrame) {
  s.NextFrame([&] {
    log.push_back("a");
    // Even a delay of 0 waits for the next update; otherwise a call that schedules itself again
    // could keep one update running forever.
    s.After(0, [&] { log.push_back("b"); });
  });
  Step(0.016);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  Step(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SchedulerTest, CancelAndNodeBoundEntries) {
  auto root = Node::Create("root");
  Node* doomed = root->CreateChild("doomed");
  auto id = s.After(0.1, [&] { log.push_back("cancelled"); });
  s.After(0.1, [&] { log.push_back("bound"); }, doomed);
  s.After(0.1, [&] { log.push_back("kept"); }, root.get());
  EXPECT_TRUE(s.Cancel(id));
  EXPECT_FALSE(s.Cancel(id));
  doomed->Destroy();
  // Destroy only queues the node, so the flush is needed before the step for "bound" to lose its
  // owner.
  Node::FlushDestroyQueue();
  Step(0.2);
  EXPECT_EQ(log, std::vector<std::string>{"kept"});
}

TEST_F(SchedulerTest, AnEarlierCallMayCancelALaterOne) {
  // Captured by reference, since the id exists only after the first call is scheduled.
  Scheduler::Id later = 0;
  s.After(0.1, [&] {
    log.push_back("first");
    s.Cancel(later);
  });
  later = s.After(0.1, [&] { log.push_back("second"); });
  Step(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(SchedulerTest, WaitUntilChecksEachFrame) {
  int frames = 0;
  s.WaitUntil([&] { return ++frames == 3; }, [&] { log.push_back("ready"); });
  Step(0.1);
  Step(0.1);
  EXPECT_TRUE(log.empty());
  Step(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"ready"});
  Step(0.1);
  // Once true, the condition is not asked again.
  EXPECT_EQ(frames, 3);
}

TEST(FrameStep, RunsPhasesInOrderAndAdvancesGameTime) {
  Scheduler::Instance().CancelAll();
  TweenManager::Instance().KillAll();
  auto root = Node::Create("root");
  Node* n = root->CreateChild("n");
  std::vector<std::string> log;
  auto frame = FrameEvent::Register([&](float dt) { log.push_back("event " + std::to_string(int(dt * 1000))); });
  Scheduler::Instance().NextFrame([&] { log.push_back("scheduler"); });
  Tweens::NewSequence()->AppendCallback([&] { log.push_back("tween"); });
  Node* doomed = n->CreateChild("doomed");
  NodeRef ref(doomed);
  Scheduler::Instance().NextFrame([&] { doomed->Destroy(); });
  const double before = Time::Now();
  const auto frames = Time::FrameCount();
  Frame::Step(0.25);
  // The listener refers to the local log, so it must be gone before the log is.
  frame.UnRegister();
  EXPECT_EQ(log, (std::vector<std::string>{"event 250", "scheduler", "tween"}));
  EXPECT_DOUBLE_EQ(Time::Now() - before, 0.25);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
  EXPECT_EQ(Time::FrameCount(), frames + 1);
  EXPECT_FALSE(ref);  // destroyed in the same frame's last step
}

}  // namespace
}  // namespace engine
