/*
 * Tests the ready-made tweens in Tweens and the settings they share: delay, pause, loops,
 * completion and kill. Each test builds a tween on the fixture's node, steps the manager by hand
 * and compares the animated value. Most choose the linear ease, so that the expected numbers
 * follow directly from the elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/tween_fixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using TweensTest = TweenFixture;

TEST_F(TweensTest, RotationModes) {
  struct Case {
    float from, to;
    RotateMode mode;
    float half, end;
  } cases[] = {
      {0, 360, RotateMode::FastBeyond360, 180, 360},
      {0, 720, RotateMode::FastBeyond360, 360, 720},
      {0, 350, RotateMode::Fast, -5, -10},  // the short way round
      {10, 90, RotateMode::Fast, 50, 90},
      {30, 90, RotateMode::LocalAxisAdd, 75, 120},
  };
  for (auto& c : cases) {
    node->localRotationZ = c.from;
    Tweens::RotateZ(*node, c.to, 1, c.mode)->SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_NEAR(node->localRotationZ, c.half, 1e-3) << c.from << "→" << c.to;
    Step(0.5);
    EXPECT_NEAR(node->localRotationZ, c.end, 1e-3) << c.from << "→" << c.to;
  }
}

TEST_F(TweensTest, EndlessSpinRestartsEachTurn) {
  Tweens::RotateZ(*node, 360, 2, RotateMode::FastBeyond360)->SetEase(Ease::Linear)->SetLoops(-1);
  StepsOf(0.25, 41);  // 10.25 s: five turns and an eighth
  // 10.25 s at 2 s a turn is 5.125 turns, and an eighth of 360 is 45. No loop type is given, so
  // restarting is the default; a yoyo would be on its way back, at 315.
  EXPECT_NEAR(node->localRotationZ, 45, 1e-2);
}

TEST_F(TweensTest, MovesInWorldLocalAndAnchoredSpace) {
  Node* parent = root->CreateChild("parent");
  parent->anchoredPosition = {100, 100};
  parent->localScale = {2, 2};
  Node* child = parent->CreateChild("child");
  // The target is in world space, so the tween has to undo the parent's offset and scale: (300 -
  // 100) / 2 = 100.
  Tweens::Move(*child, {300, 100}, 1)->SetEase(Ease::Linear);
  Step(1);
  EXPECT_NEAR(child->WorldPosition().x, 300, 1e-3);
  EXPECT_NEAR(child->anchoredPosition.x, 100, 1e-3);  // 200 canvas units at scale 2
  Tweens::LocalMoveY(*child, -20, 1)->SetEase(Ease::Linear);
  // Runs beside the move in y on the same node; each tween writes its own axis and leaves the
  // other alone.
  Tweens::AnchorPosX(*child, 0, 1)->SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_NEAR(child->LocalPosition().y, -10, 1e-3);
  EXPECT_NEAR(child->anchoredPosition.x, 50, 1e-3);
}

TEST_F(TweensTest, JumpArcsOverTheStraightPath) {
  node->anchoredPosition = {0, 0};
  // The arguments are the end point, a height of 50, 2 hops and 1 s, so a hop lasts 0.5 s.
  Tweens::JumpAnchorPos(*node, {100, 20}, 50, 2, 1)->SetEase(Ease::Linear);
  struct Case {
    double dt;
    float x, y;
  } cases[] = {{0.25, 25, 5 + 50}, {0.25, 50, 10}, {0.125, 62.5f, 12.5f + 37.5f}, {0.375, 100, 20}};
  for (auto& c : cases) {
    Step(c.dt);
    EXPECT_NEAR(node->anchoredPosition.x, c.x, 1e-3);
    EXPECT_NEAR(node->anchoredPosition.y, c.y, 1e-3);
  }
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
  Tweens::AnchorPosX(*node, 100, 1);
  Step(0.5);
  // OutQuad at the halfway point is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(node->anchoredPosition.x, 75, 1e-3);
}

TEST_F(TweensTest, FadeColourAndNumber) {
  auto& image = node->AddComponent<Image>();
  auto& text = node->AddComponent<Text>();
  Tweens::Fade(image, 0, 1)->SetEase(Ease::Linear);
  Tweens::ColorTo(text, Color{1, 0, 0, 1}, 1)->SetEase(Ease::Linear);
  // Starts outside the range 10 to 20, so a setter that is not called would show.
  float shown = -1;
  Tweens::Number(10, 20, 1, [&](float v) { shown = v; })->SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_NEAR(image.color.a, 0.5, 1e-4);
  EXPECT_NEAR(text.color.r, 0.5, 1e-4);
  EXPECT_NEAR(shown, 15, 1e-4);
}

TEST_F(TweensTest, TypingKeepsRichTextTagsWhole) {
  auto& text = node->AddComponent<Text>();
  // Six visible letters in 0.6 s make one letter per 0.1 s; the tags take no time.
  Tweens::Typing(text, "ab<color=#FF0000>cd</color>ef", 0.6)->SetEase(Ease::Linear);
  struct Case {
    double dt;
    const char* shown;
  } cases[] = {{0.1, "a"}, {0.2, "ab<color=#FF0000>c</color>"}, {0.2, "ab<color=#FF0000>cd</color>e"},
               {0.1, "ab<color=#FF0000>cd</color>ef"}};
  for (auto& c : cases) {
    Step(c.dt);
    EXPECT_EQ(text.text, c.shown);
  }
}

TEST_F(TweensTest, DelayReadsTheStartValueWhenItEnds) {
  auto t = Tweens::AnchorPosX(*node, 100, 1)->SetEase(Ease::Linear)->SetDelay(0.5);
  Step(0.25);
  node->anchoredPosition.x = 50;  // moved while the tween waits
  Step(0.25);
  // The delay has just ended, so the tween starts from 50. Halfway to 100 is then 75, where a
  // start read at creation would give 50.
  EXPECT_NEAR(node->anchoredPosition.x, 50, 1e-4);
  Step(0.5);
  EXPECT_NEAR(node->anchoredPosition.x, 75, 1e-4);
}

TEST_F(TweensTest, CreatedPausedWaitsForPlay) {
  auto t = Tweens::Scale(*node, 0.27f, 0.5)->SetLoops(-1, LoopType::Yoyo)->SetAutoKill(false);
  // Paused before any time has passed, so the whole second below must leave the scale at 1 and not
  // count towards the tween.
  t->Pause();
  Step(1);
  EXPECT_FLOAT_EQ(node->localScale.x, 1);
  t->Play();
  // The default ease does not matter here, since both checks fall on the end of a loop.
  Step(0.5);
  EXPECT_NEAR(node->localScale.x, 0.27, 1e-4);
  Step(0.5);
  EXPECT_NEAR(node->localScale.x, 1, 1e-4);
}

TEST_F(TweensTest, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    double at;
    float x;
  } cases[] = {
      {LoopType::Restart, 2, 1.25, 25}, {LoopType::Restart, 2, 2.0, 100}, {LoopType::Yoyo, 3, 1.25, 75},
      {LoopType::Yoyo, 3, 2.5, 50},     {LoopType::Yoyo, 2, 2.0, 0},      {LoopType::Yoyo, 3, 9.0, 100},
  };
  for (auto& c : cases) {
    node->anchoredPosition = {0, 0};
    auto t = Tweens::AnchorPosX(*node, 100, 1)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type);
    Step(c.at);
    EXPECT_NEAR(node->anchoredPosition.x, c.x, 1e-3) << c.loops << " loops at " << c.at;
    // Some rows stop midway; a tween left running would move the node during the next row.
    t->Kill();
  }
}

TEST_F(TweensTest, EndlessYoyoKeepsItsPhaseOverLongFrames) {
  struct Case {
    double frame;
    float x;
  } cases[] = {{1000.25, 25}, {1001.25, 75}, {0.5e6 + 0.5, 50}};
  for (auto& c : cases) {
    node->anchoredPosition = {0, 0};
    auto t = Tweens::AnchorPosX(*node, 100, 1)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    Step(c.frame);
    // The tolerance is wider than elsewhere in this test file's position checks, leaving room for
    // rounding at such long times.
    EXPECT_NEAR(node->anchoredPosition.x, c.x, 1e-2) << c.frame;
    t->Kill();
  }
}

TEST_F(TweensTest, CompleteJumpsToTheEndAndCallsOnCompleteOnce) {
  int completions = 0;
  auto t = Tweens::AnchorPosX(*node, 100, 1)->OnComplete([&] { ++completions; })->SetAutoKill(false);
  Step(0.1);
  t->Complete();
  // The repeated call and the later Step find the tween already complete, so the callback is not
  // run again.
  t->Complete();
  Step(1);
  EXPECT_NEAR(node->anchoredPosition.x, 100, 1e-4);
  EXPECT_EQ(completions, 1);
  // Completed but kept, because removal at the end was turned off.
  EXPECT_TRUE(t->IsActive());
}

TEST_F(TweensTest, KillAllStopsEverythingAndOnUpdateRunsPerFrame) {
  int updates = 0;
  Tweens::AnchorPosX(*node, 100, 1)->OnUpdate([&] { ++updates; });
  Tweens::Scale(*node, 2, 1);
  Steps({0.1, 0.1, 0.1});
  // One call per Step while the tween runs, whatever the time passed.
  EXPECT_EQ(updates, 3);
  // Counts the move and the scale; after this the callback stops as well.
  EXPECT_EQ(TweenManager::Instance().KillAll(), 2);
  Step(0.1);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
