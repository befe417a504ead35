/*
 * Checks what the tree renderer decides about a frame: which nodes it can leave out, which it has
 * to blend, and whether anything changed since the last recording. Each test builds a small tree
 * under the fixture's root, renders or records it, then reads the renderer's counters or single
 * pixels. The backdrop and blending tables start every case from a fresh root. The change table
 * keeps one tree, so its rows depend on their order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Image;
using rendertest::Paint;
using rendertest::RectMask2D;
using rendertest::RenderFixture;

// A blue box under a backdrop that asks to hide what lies under it: it is
// left out only while the backdrop really covers the canvas opaquely.
TEST_F(RenderFixture, ABackdropHidesWhatLiesUnderItOnlyWhenItCoversTheCanvasOpaquely) {
  const struct {
    const char* what;
    // Applied to a backdrop that is already full-size, opaque green and flagged, so each row
    // spoils or varies just one condition and the first row leaves it as it is.
    std::function<void(engine::Node& backdrop, Image& image)> change;
    bool underDrawn;
  } cases[] = {
      {"full-screen opaque fill", [](engine::Node&, Image&) {}, false},
      {"full-screen opaque sprite", [](engine::Node&, Image& i) { i.sprite = "red"; }, false},
      {"not flagged", [](engine::Node&, Image& i) { i.hidesBelow = false; }, true},
      {"half transparent", [](engine::Node&, Image& i) { i.color.a = 0.5f; }, true},
      {"sprite with transparent pixels", [](engine::Node&, Image& i) { i.sprite = "dot"; }, true},
      {"smaller than the canvas", [](engine::Node& n, Image&) { n.sizeDelta = {100, 150}; }, true},
      {"turned upside down", [](engine::Node& n, Image&) {
         // With the pivot at the centre and the position at (50, 100), the half turn leaves the
         // box on the same 100 × 200 pixels. It still covers the canvas, so it is the rotation
         // alone that keeps the node below drawn.
         n.pivot = {0.5f, 0.5f};
         n.anchoredPosition = {50, 100};
         n.localRotationZ = 180;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a fresh root the boxes of earlier cases would pile up and the recorded count would
    // not stay at 3.
    ResetRoot();
    Paint(AddBox(root_.get(), "under", 10, 10, 20, 20), {0, 0, 1, 1});
    auto* backdrop = AddBox(root_.get(), "backdrop", 0, 0, 100, 200);
    Image& image = Paint(backdrop, {0, 1, 0, 1});
    image.hidesBelow = true;
    Paint(AddBox(root_.get(), "over", 60, 60, 20, 20), {1, 0, 0, 1});
    c.change(*backdrop, image);
    Render();
    const auto& stats = renderer_->LastStats();
    // The hidden box is still recorded and is dropped only from drawing: 3 recorded and 2 drawn
    // when the backdrop hides it.
    EXPECT_EQ(stats.recorded, 3u);
    EXPECT_EQ(stats.drawn, c.underDrawn ? 3u : 2u);
    EXPECT_EQ(At(70, 70), 0xFF0000u);  // what lies above is always drawn
  }
}

// The backdrop is 100 × 200 but its parent clips it to 100 × 100, so it no longer covers the
// canvas. Its own size and flag are not enough: the node below must still be drawn, although green
// lies over it at (20, 20).
TEST_F(RenderFixture, ABackdropInsideAClipHidesNothing) {
  Paint(AddBox(root_.get(), "under", 10, 10, 20, 20), {0, 0, 1, 1});
  auto* clip = AddBox(root_.get(), "clip", 0, 0, 100, 100);
  clip->AddComponent<RectMask2D>();
  auto* backdrop = AddBox(clip, "backdrop", 0, 0, 100, 200);
  Paint(backdrop, {0, 1, 0, 1}).hidesBelow = true;
  Render();
  EXPECT_EQ(At(20, 150), 0xFFFFFFu);  // clipped away: the canvas shows
  EXPECT_EQ(At(20, 20), 0x00FF00u);
  EXPECT_EQ(renderer_->LastStats().drawn, renderer_->LastStats().recorded);
}

// Alpha decides, from the colour or from the sprite's own pixels. A tint that lowers only red
// leaves the source opaque, while "dot" blends even at full colour alpha.
TEST_F(RenderFixture, OnlySourcesWithTransparencyAreBlended) {
  const struct {
    const char* what;
    Color color;
    const char* sprite;
    bool blended;
  } cases[] = {
      {"opaque fill", {0, 0, 1, 1}, "", false},
      {"translucent fill", {0, 0, 1, 0.5f}, "", true},
      {"opaque sprite", {1, 1, 1, 1}, "red", false},
      {"opaque sprite, tinted", {0.5f, 1, 1, 1}, "red", false},
      {"opaque sprite, faded", {1, 1, 1, 0.5f}, "red", true},
      {"sprite with transparent pixels", {1, 1, 1, 1}, "dot", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRoot();
    Paint(AddBox(root_.get(), "box", 10, 10, 40, 40), c.color, c.sprite);
    Render();
    // The case holds a single box, so the counter can only be 0 or 1.
    EXPECT_EQ(renderer_->LastStats().blended, c.blended ? 1u : 0u);
  }
}

// Record compares with the recording before it: the first call has nothing to match and returns
// true, and the second finds the same tree and returns false.
TEST_F(RenderFixture, RecordingTellsWhetherTheFrameChanged) {
  auto* box = AddBox(root_.get(), "box", 10, 10, 40, 40);
  Image& image = Paint(box, {1, 1, 1, 1}, "red");
  auto* label = AddBox(root_.get(), "label", 10, 100, 80, 30);
  auto& text = label->AddComponent<engine::Text>();
  text.text = "12";
  text.fontSize = 20;
  EXPECT_TRUE(renderer_->Record(*root_, view_));
  EXPECT_FALSE(renderer_->Record(*root_, view_));
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"moved", [&] { box->anchoredPosition.x += 1; }},
      {"recoloured", [&] { image.color.g = 0.5f; }},
      {"other sprite", [&] { image.sprite = "dot"; }},
      {"new text", [&] { text.text = "13"; }},
      {"hidden", [&] { box->SetActive(false); }},
      {"shown", [&] { box->SetActive(true); }},
  };
  // Changes add up from row to row, and "shown" differs only because "hidden" ran just before it.
  // The second Record proves that the changed frame has become the new basis for comparison.
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(renderer_->Record(*root_, view_));
    EXPECT_FALSE(renderer_->Record(*root_, view_));
  }
}

}  // namespace
