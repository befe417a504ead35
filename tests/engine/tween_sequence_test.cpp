/*
 * Tests how sequences place tweens, callbacks and pauses on one timeline, and what ends them:
 * completion, a kill by target or the loss of a node. Time moves through the fixture's Step, often
 * in sizes that cross several steps at once. Positions and scales are read back from the nodes,
 * while counters and logs record callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween_fixture.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using SequenceTest = TweenFixture;

// Linear, so the expected positions are plain proportions of the elapsed time.
TweenPtr MoveX(Node& n, float x, double d) { return Tweens::AnchorPosX(n, x, d)->SetEase(Ease::Linear); }

TEST_F(SequenceTest, AppendRunsStepsOneAfterAnotherFromTheirOwnStart) {
  // The second move gives just its target, 0. It must read its start when its turn comes, at 100,
  // not when it is built, at 0.
  auto seq = Tweens::NewSequence()->Append(MoveX(*node, 100, 1))->Append(MoveX(*node, 0, 1));
  struct Case {
    double dt, x;
  } cases[] = {{0.5, 50}, {0.5, 100}, {0.5, 50}, {0.25, 25}, {0.25, 0}};
  for (auto& c : cases) {
    Step(c.dt);
    EXPECT_NEAR(node->anchoredPosition.x, c.x, 1e-4) << "after " << seq->Elapsed();
  }
  // A finished sequence is removed by default, which makes it inactive.
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, JoinRunsWithTheLastStepAndInsertAtItsTime) {
  Node* other = root->CreateChild("other");
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence()
                 ->Append(MoveX(*node, 100, 1))
                 ->Join(Tweens::Scale(*node, 2, 0.5)->SetEase(Ease::Linear))
                 ->Insert(0.25, MoveX(*other, 10, 0.5))
                 ->InsertCallback(0.6, [&] { log.push_back("inserted"); });
  // The length is the latest end, not the sum: the scale ends at 0.5, the insert at 0.25 + 0.5 =
  // 0.75 and the first move at 1.
  EXPECT_DOUBLE_EQ(seq->LoopDuration(), 1.0);
  Step(0.25);
  EXPECT_NEAR(node->localScale.x, 1.5, 1e-4);
  // The inserted move starts at exactly this moment, so it has not moved yet.
  EXPECT_NEAR(other->anchoredPosition.x, 0, 1e-4);
  Step(0.25);
  EXPECT_NEAR(node->localScale.x, 2, 1e-4);
  EXPECT_NEAR(other->anchoredPosition.x, 5, 1e-4);
  EXPECT_TRUE(log.empty());
  Step(0.25);
  EXPECT_EQ(log, std::vector<std::string>{"inserted"});
  EXPECT_NEAR(other->anchoredPosition.x, 10, 1e-4);
}

TEST_F(SequenceTest, CallbacksAndIntervalsRunInTimelineOrderWhateverTheFrameSize) {
  // The timeline is 1 s long. Frames of 0.05 visit the steps one by one, 0.3 skips past their
  // borders, and 5.0 crosses everything in a single Step; the order must be the same.
  for (double frame : {0.05, 0.3, 5.0}) {
    std::vector<std::string> log;
    auto seq = Tweens::NewSequence()
                   ->AppendCallback([&] { log.push_back("first"); })
                   ->AppendInterval(0.5)
                   ->AppendCallback([&] { log.push_back("second"); })
                   ->Append(MoveX(*node, 10, 0.5)->OnComplete([&] { log.push_back("moved"); }))
                   ->AppendCallback([&] { log.push_back("third"); });
    seq->OnComplete([&] { log.push_back("done"); });
    // The limit of 200 stops the loop if the sequence fails to finish; the smallest frame needs
    // about 20.
    for (int i = 0; i < 200 && seq->IsActive(); ++i) {
      Step(frame);
    }
    // "moved" and "third" both fall at 1 s: a step's own completion comes before the callback
    // appended after it, and the sequence's completion comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "moved", "third", "done"})) << "frame " << frame;
  }
}

TEST_F(SequenceTest, ThreeStepsEndOnTheFrameThatReachesTheirSum) {
  struct Case {
    const char* name;
    // Each list adds up to 0.2 + 0.8 + 0.2 = 1.2 s. Many small frames gather rounding errors, and
    // these must not make the sequence end a frame early or late.
    std::vector<double> frames;  // the last frame reaches 1.2 s
  } cases[] = {
      {"uneven", {0.1, 0.15, 0.05, 0.3, 0.2, 0.1, 0.3}},
      {"one frame per step", {0.2, 0.8, 0.2}},
      {"60 fps", std::vector<double>(72, 1.0 / 60.0)},
      {"30 fps", std::vector<double>(36, 1.0 / 30.0)},
      {"one frame", {1.2}},
  };
  for (auto& c : cases) {
    int completions = 0;
    auto seq = Tweens::NewSequence()
                   ->Append(Tweens::AnchorPosY(*node, 50, 0.2))
                   ->Append(Tweens::AnchorPosY(*node, -50, 0.8))
                   ->Append(Tweens::AnchorPosY(*node, 0, 0.2));
    seq->OnComplete([&] { ++completions; });
    for (size_t i = 0; i < c.frames.size(); ++i) {
      // Checked ahead of each frame, so the last frame is the one that has to finish it.
      EXPECT_TRUE(seq->IsActive()) << c.name << " ended early at frame " << i;
      Step(c.frames[i]);
    }
    EXPECT_EQ(completions, 1) << c.name;
    EXPECT_FALSE(seq->IsActive()) << c.name;
    EXPECT_FLOAT_EQ(node->anchoredPosition.y, 0) << c.name;
    // More time after the end must not call the completion again.
    Step(1);
    EXPECT_EQ(completions, 1) << c.name;
  }
}

TEST_F(SequenceTest, NestedLoopsAndARestartingSequence) {
  // Inner: 0 → 10 and back (yoyo, 2 loops, 1 s each); the sequence repeats twice.
  auto inner = MoveX(*node, 10, 1)->SetLoops(2, LoopType::Yoyo);
  int steps = 0;
  auto seq = Tweens::NewSequence()->Append(inner)->AppendInterval(1);
  seq->SetLoops(2, LoopType::Restart)->OnStepComplete([&] { ++steps; });
  // Two inner loops of 1 s plus the pause of 1 s; the sequence's own two loops are not counted.
  EXPECT_DOUBLE_EQ(seq->LoopDuration(), 3.0);
  struct Case {
    double dt, x;
  } cases[] = {{0.5, 5}, {1.0, 5}, {1.0, 0}, {1.0, 5}, {0.5, 10}, {1.0, 0}, {1.0, 0}};
  for (auto& c : cases) {
    Step(c.dt);
    EXPECT_NEAR(node->anchoredPosition.x, c.x, 1e-4) << "at " << seq->Elapsed();
  }
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, EndlessYoyoOfChainedScalesSwingsThroughTheChain) {
  auto scale = [&](float s) { return Tweens::Scale(*node, s, 0.2)->SetEase(Ease::Linear); };
  // Starting from scale 1, the chain passes 1.1, 0.9 and 1.05 to 0.95, in 0.8 s. On the way back
  // each step must return to the start it read going forward, not to the current scale.
  auto seq = Tweens::NewSequence()->Append(scale(1.1f))->Append(scale(0.9f))->Append(scale(1.05f))->Append(scale(0.95f));
  seq->SetLoops(-1, LoopType::Yoyo);
  struct Case {
    double dt, scale;
  } cases[] = {
      {0.1, 1.05},  // first step halfway
      {0.2, 1.0},   // second step halfway
      {0.5, 0.95},  // end of the chain
      {0.1, 1.0},   // coming back through the last step
      {0.6, 1.05},  // back in the first step
      {0.1, 1.0},   // the start again, turning forward
      {0.1, 1.05},
  };
  for (auto& c : cases) {
    Step(c.dt);
    EXPECT_NEAR(node->localScale.x, c.scale, 1e-4) << "at " << seq->Elapsed();
  }
  EXPECT_TRUE(seq->IsPlaying());
}

TEST_F(SequenceTest, KillByTargetMidFlightStopsOnlyThatNodesTweens) {
  Node* other = root->CreateChild("other");
  int completions = 0, kills = 0;
  auto mine = MoveX(*node, 100, 1)->OnComplete([&] { ++completions; })->OnKill([&] { ++kills; });
  auto theirs = MoveX(*other, 100, 1);
  Step(0.5);
  // Returns how many tweens were stopped; the other node's tween is not counted.
  EXPECT_EQ(TweenManager::Instance().KillTarget(node), 1);
  Step(0.5);
  // A plain kill leaves the node where it was, at half of 100. OnKill runs, OnComplete does not.
  EXPECT_NEAR(node->anchoredPosition.x, 50, 1e-4);
  EXPECT_NEAR(other->anchoredPosition.x, 100, 1e-4);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(mine->IsActive());
}

TEST_F(SequenceTest, KillWithCompleteJumpsToTheEnd) {
  int completions = 0;
  auto t = MoveX(*node, 100, 1)->OnComplete([&] { ++completions; });
  Step(0.25);
  // The second argument finishes the tween before it is removed, so the jump to 100 also runs the
  // completion.
  TweenManager::Instance().KillTarget(node, true);
  EXPECT_NEAR(node->anchoredPosition.x, 100, 1e-4);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, DeletedNodeKillsItsTweensAndTheirSequences) {
  Node* doomed = root->CreateChild("doomed");
  bool laterCallback = false;
  auto single = MoveX(*doomed, 100, 1);
  // The callback has no node of its own, but shares a sequence with a tween of the doomed node.
  // Losing that node ends the whole sequence.
  auto seq = Tweens::NewSequence()->Append(MoveX(*doomed, 10, 0.5))->AppendCallback([&] { laterCallback = true; });
  Step(0.25);
  doomed->Destroy();
  Node::FlushDestroyQueue();
  // Brings the time to 0.75 s, past the callback's place at 0.5 s, so its absence is due to the
  // kill.
  Step(0.5);
  EXPECT_FALSE(single->IsActive());
  EXPECT_FALSE(seq->IsActive());
  EXPECT_FALSE(laterCallback);
}

TEST_F(SequenceTest, RestartAfterCompletionWithAutoKillOff) {
  int completions = 0;
  auto seq = Tweens::NewSequence()->Append(MoveX(*node, 100, 1))->AppendCallback([&] { ++completions; });
  // Without this the sequence would be removed at its end and could not be restarted.
  seq->SetAutoKill(false);
  Step(2);
  EXPECT_TRUE(seq->IsComplete());
  EXPECT_TRUE(seq->IsActive());
  seq->Restart();
  // Restart puts the start value back at once, before any further Step.
  EXPECT_NEAR(node->anchoredPosition.x, 0, 1e-4);
  Step(0.5);
  EXPECT_NEAR(node->anchoredPosition.x, 50, 1e-4);
  Step(0.5);
  // Callbacks inside the sequence are armed again, so the second run counts too.
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace engine
