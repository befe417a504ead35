/*
 * Plays small clips through an Animator on a node tree and compares the node and image values it
 * writes with ones worked out by hand. The clips are written to a temporary asset package as JSON
 * and found by name, and the last test gives the parser malformed JSON directly and looks for the
 * reason in its error text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/AnimationLibrary.h"
#include "engine/assets_temp_package.h"
#include "engine/platform/GameClock.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {

// A track's path names a child of the animator's node, and an empty or absent one means the node
// itself. "Spin" and "Breathe" give no duration; theirs comes from the last key, 2 s and 1 s.
const char* kClips = R"({"clips": {
  "Blink": {"duration": 1, "loop": false, "tracks": [
     {"path": "glow", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}, {"t": 1, "v": 0.5}]},
     {"path": "", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, 50], "ease": "InQuad"}]},
     {"path": "badge", "property": "active", "keys": [{"t": 0, "v": false}, {"t": 0.6, "v": true}]},
     {"path": "glow", "property": "sprite", "keys": [{"t": 0, "v": "a"}, {"t": 0.9, "v": "b"}]}]},
  "Spin": {"loop": true, "tracks": [{"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 2, "v": 360}]}]},
  "Breathe": {"loop": true, "fps": 15, "tracks": [{"property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 2}]}]}}})";

class AnimatorTest : public ::testing::Test {
 protected:
  // The clips have to be written before a test plays one. The node is already made here, as
  // members are initialised before this body runs, and it owns the children and the animator that
  // the bare pointers refer to.
  AnimatorTest() {
    assets.Write("animations.json", kClips);
    glow = node->CreateChild("glow");
    glow->AddComponent<Image>();
    badge = node->CreateChild("badge");
    animator = &node->AddComponent<Animator>();
  }
  TempAssets assets;
  std::unique_ptr<Node> node = Node::Create("holder");
  Node* glow;
  Node* badge;
  Animator* animator;
};

TEST_F(AnimatorTest, SamplesKeyframedTracksBetweenKeys) {
  ASSERT_TRUE(animator->Play("Blink"));
  std::string finished;
  animator->onFinished.AddListener([&](const std::string& clip) { finished = clip; });
  struct Case {
    double dt;
    float alpha, x;
    bool badgeActive;
    const char* sprite;
  } cases[] = {{0.25, 0.5f, 6.25f, false, "a"}, {0.5, 0.75f, 56.25f, true, "a"}, {0.5, 0.5f, 100, true, "b"}};
  for (auto& c : cases) {
    animator->Update(c.dt);
    EXPECT_NEAR(glow->GetComponent<Image>()->color.a, c.alpha, 1e-4) << animator->ClipTime();
    EXPECT_NEAR(node->anchoredPosition.x, c.x, 1e-3) << animator->ClipTime();
    EXPECT_EQ(badge->ActiveSelf(), c.badgeActive) << animator->ClipTime();
    EXPECT_EQ(glow->GetComponent<Image>()->sprite, c.sprite) << animator->ClipTime();
  }
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(finished, "Blink");
}

TEST_F(AnimatorTest, LoopingClipWrapsAndDefaultClipStartsOnItsOwn) {
  animator->clip = "Spin";
  Animator::UpdateAll(0.1);  // starts the default clip
  EXPECT_EQ(animator->CurrentClip(), "Spin");
  Animator::UpdateAll(2.5);
  // The update that starts the clip leaves it at time 0, so 2.5 s wraps to 0.5 s, a quarter of the
  // 360 degrees. Counting the first 0.1 s would give 108.
  EXPECT_NEAR(node->localRotationZ, 90, 1e-3);
  EXPECT_TRUE(animator->IsPlaying());
  node->SetActive(false);
  Animator::UpdateAll(1.0);  // inactive nodes do not animate
  EXPECT_NEAR(node->localRotationZ, 90, 1e-3);
  EXPECT_FALSE(animator->Play("Missing"));
}

TEST_F(AnimatorTest, AClipWithAFrameRateShowsNewPosesOnlyOnThatRatesFramesOfGameTime) {
  // Two animators started apart change on the same frames: 15 a second of
  // 60, each showing its clip at its own time.
  GameClock::Set(0);
  auto other = Node::Create("other");
  auto& late = other->AddComponent<Animator>();
  ASSERT_TRUE(animator->Play("Breathe"));
  float first = node->localScale.x, second = other->localScale.x;
  int changes = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    const double before = GameClock::Now();
    // The clock moves before the animators update, so they see the same time that `tick` is worked
    // out from.
    GameClock::Advance(1.0 / 60);
    if (frame == 7) ASSERT_TRUE(late.Play("Breathe"));
    animator->Update(1.0 / 60);
    late.Update(1.0 / 60);
    const bool tick = std::floor(GameClock::Now() * 15) != std::floor(before * 15);
    const bool moved = node->localScale.x != first, lateMoved = other->localScale.x != second;
    EXPECT_EQ(moved, tick) << "frame " << frame;
    // At 15 a second a new pose is due about every fourth frame. Frame 7 lies between two of them,
    // so a rate counted from the clip's own start would change on other frames and fail here.
    if (frame > 7) EXPECT_EQ(lateMoved, tick) << "frame " << frame;
    // The scale goes from 1 to 2 in one second, so it equals 1 plus the clip time.
    if (moved) EXPECT_NEAR(node->localScale.x, 1 + animator->ClipTime(), 1e-4) << "frame " << frame;
    changes += moved;
    first = node->localScale.x;
    second = other->localScale.x;
  }
  // Rounding in the summed clock may move a change across the last frame.
  EXPECT_NEAR(changes, 15, 1);
}

TEST(AnimationLibrary, RejectsMalformedClips) {
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"clip": {}})", "\"clips\""},
      {R"({"clips": {"a": {"tracks": [{"property": "wobble", "keys": []}]}}})", "unknown property"},
      {R"({"clips": {"a": {"tracks": [{"property": "alpha", "keys": [{"t": 0, "v": "x"}]}]}}})", "does not fit"},
      {R"({"clips": {"a": {"tracks": [{"property": "alpha", "keys": [{"v": 1}]}]}}})", "needs \"t\""},
      {R"({"clips": {"a": {"tracks": [{"property": "alpha", "keys": [{"t": 0, "v": 1, "ease": "Wobbly"}]}]}}})", "ease"},
      {R"({"clips": {"a": {"fps": 0, "tracks": []}}})", "fps"},
      {R"({"clips": {"a": {"fps": "slow", "tracks": []}}})", "fps"},
  };
  for (auto& c : cases) {
    std::string error;
    // The result must convert to false and the error must name the cause, so a clip refused for a
    // different reason also fails the test.
    EXPECT_FALSE(AnimationLibrary::Parse(nlohmann::json::parse(c.json), &error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
