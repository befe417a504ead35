// Frames redrawn only where they changed must equal frames drawn whole.
#include <gtest/gtest.h>

#include <cstring>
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

// Keeps one renderer and one surface across frames, so that what is left from the last frame
// matters, and sets a whole drawing of the same tree beside it for comparison.
class PartialRedraw : public RenderFixture {
 protected:
  // Draws the frame on the fixture's surface over the last one, and whole
  // on a fresh surface; the pixels the first redrew.
  long long DrawBoth() {
    renderer_->Record(*root_, view_);
    renderer_->SubmitChanges(kW, kH);
    renderer_->EndFrame();
    const long long redrawn = renderer_->LastStats().pixels;
    // A new surface and renderer know no earlier frame, so everything is drawn. The format has
    // four bytes a pixel, which SamePixels counts on.
    whole_.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(whole_.get());
    {
      // The inner scope ends the tree renderer before the SDL renderer it draws with is destroyed.
      engine::TreeRenderer fresh(sdl);
      fresh.Record(*root_, view_);
      fresh.SubmitChanges(kW, kH);
    }
    SDL_DestroyRenderer(sdl);
    return redrawn;
  }
  // Compares row by row, because a surface's pitch may be longer than its pixels and the padding
  // means nothing. DrawBoth must have run first.
  bool SamePixels() const {
    for (int y = 0; y < kH; ++y)
      if (std::memcmp(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                      static_cast<const uint8_t*>(whole_->pixels) + y * whole_->pitch, size_t(kW) * 4) != 0)
        return false;
    return true;
  }
  engine::SurfacePtr whole_;
};

TEST_F(PartialRedraw, EachChangeRedrawsPartOfTheFrameAndGivesTheWholeFramesPixels) {
  auto* back = AddBox(root_.get(), "back", 0, 0, 100, 200);
  Paint(back, {0.9f, 0.8f, 0.7f, 1});
  auto* small = AddBox(root_.get(), "small", 10, 10, 12, 12);
  Paint(small, Color::White(), "red");
  auto* turned = AddBox(root_.get(), "turned", 50, 40, 20, 20);
  turned->pivot = {0.5f, 0.5f};
  Paint(turned, Color::White(), "dot");
  auto* scaled = AddBox(root_.get(), "scaled", 20, 120, 17, 13);
  Paint(scaled, {1, 1, 1, 0.8f}, "dot");
  scaled->localScale = {1.3f, 1.3f};
  auto* view = AddBox(root_.get(), "view", 60, 100, 30, 30);
  view->AddComponent<RectMask2D>();
  auto* content = AddBox(view, "content", -10, -10, 25, 25);
  Paint(content, {0, 0, 1, 1}, "red");
  auto* label = AddBox(root_.get(), "label", 5, 160, 90, 30);
  auto& text = label->AddComponent<engine::Text>();
  text.text = "Tidy";
  text.fontSize = 14;
  text.color = {0.2f, 0.1f, 0.6f, 1};
  // Being translucent, the veil must be blended once over freshly drawn pixels. Blending it again
  // over its own earlier result would darken the area and fail the comparison.
  auto* veil = AddBox(root_.get(), "veil", 0, 30, 100, 30);  // over the small and the turned sprite
  Paint(veil, {0, 0, 0, 0.3f});

  constexpr long long kAll = (long long)kW * kH;
  const struct {
    const char* change;
    std::function<void()> apply;
    bool partial;  // redrawn in part, not whole
  } steps[] = {
      {"first frame", [] {}, false},
      {"nothing", [] {}, true},
      {"a sprite moves", [&] { small->anchoredPosition = {14, 13}; }, true},
      {"a sprite turns", [&] { turned->localRotationZ = 30; }, true},
      {"it turns on under the veil", [&] { turned->localRotationZ = 33.5f; }, true},
      {"a scaled sprite grows", [&] { scaled->localScale = {1.37f, 1.41f}; }, true},
      {"clipped content scrolls", [&] { content->anchoredPosition = {-4, -7}; }, true},
      {"a text changes", [&] { text.text = "Tidy up"; }, true},
      {"the veil fades", [&] { veil->GetComponent<Image>()->color.a = 0.5f; }, true},
      {"a sprite hides", [&] { small->SetActive(false); }, true},
      {"the backdrop changes", [&] { back->GetComponent<Image>()->color = {0.5f, 0.6f, 0.7f, 1}; }, false},
  };
  // The changes add up: each step starts from the tree and the surface the one before left, so
  // their order matters. The first has no earlier frame to build on and is drawn whole.
  for (const auto& step : steps) {
    step.apply();
    const long long redrawn = DrawBoth();
    EXPECT_TRUE(SamePixels()) << step.change;
    if (step.partial) {
      EXPECT_LT(redrawn, kAll / 2) << step.change;
    } else {
      // The backdrop's change touches so much that nothing is saved: the count is the full frame.
      EXPECT_EQ(redrawn, kAll) << step.change;
    }
    // Stricter than the half allowed above: an unchanged tree redraws no pixel at all.
    if (std::string(step.change) == "nothing") EXPECT_EQ(redrawn, 0) << step.change;
  }
}

TEST_F(PartialRedraw, ATargetThatLostItsPixelsIsDrawnWhole) {
  Paint(AddBox(root_.get(), "back", 0, 0, 100, 200), {0.2f, 0.4f, 0.6f, 1});
  Paint(AddBox(root_.get(), "dot", 30, 30, 20, 20), Color::White(), "dot");
  DrawBoth();
  SDL_FillRect(surface_.get(), nullptr, 0);  // someone else drew over it
  // The tree has not changed, so without this call the renderer would redraw nothing and the
  // cleared surface would stay as it is.
  renderer_->ForgetDrawn();
  EXPECT_EQ(DrawBoth(), (long long)kW * kH);
  EXPECT_TRUE(SamePixels());
  renderer_->PurgeTextures();  // the textures the last frame named are gone
  EXPECT_EQ(DrawBoth(), (long long)kW * kH);
  EXPECT_TRUE(SamePixels());
}

TEST_F(PartialRedraw, ATurnedSpriteIsTurnedOncePerPoseAndItsFrameRepeats) {
  auto* dot = AddBox(root_.get(), "dot", 50, 50, 30, 30);
  dot->pivot = {0.5f, 0.5f};
  dot->localRotationZ = 20;
  Paint(dot, Color::White(), "dot");
  // Record tells whether the frame differs from the one recorded before it; the first one does.
  EXPECT_TRUE(renderer_->Record(*root_, view_));
  renderer_->SubmitChanges(kW, kH);
  renderer_->EndFrame();
  const uint64_t turns = renderer_->PicturesTurned();
  EXPECT_EQ(turns, 1u);
  EXPECT_FALSE(renderer_->Record(*root_, view_)) << "the same pose records the same frame";
  renderer_->EndFrame();
  // The counter runs on over the renderer's life, so an equal value means that the second frame
  // reused the turned picture.
  EXPECT_EQ(renderer_->PicturesTurned(), turns);
  dot->localRotationZ = 21;
  EXPECT_TRUE(renderer_->Record(*root_, view_)) << "a new pose rewrites the picture: the frame differs";
  EXPECT_EQ(renderer_->PicturesTurned(), turns + 1);
}

TEST_F(PartialRedraw, ASpinIsTurnedOncePerStepAndItsNextLapsTurnNothing) {
  // A glow's size: 24 px.
  auto* dot = AddBox(root_.get(), "dot", 50, 50, 12, 12);
  dot->pivot = {0.5f, 0.5f};
  Paint(dot, Color::White(), "dot");
  // Three degrees a frame, as a two-second turn at 60 frames a second.
  const auto lap = [&] {
    size_t changed = 0;
    // 360 / 3 = 120 frames a lap, the number that the limits below are measured against.
    for (int d = 0; d < 360; d += 3) {
      dot->localRotationZ = float(d);
      // Adds 1 for a frame that differs from the last and 0 for a repeat.
      changed += renderer_->Record(*root_, view_);
      renderer_->SubmitChanges(kW, kH);
      renderer_->EndFrame();
    }
    return changed;
  };
  const size_t firstLapChanges = lap();
  const uint64_t turned = renderer_->PicturesTurned();
  EXPECT_LT(firstLapChanges, 120u) << "frames between two steps repeat the last one";
  // At most 60 pictures for 120 angles: neighbouring angles of so small a sprite share one.
  EXPECT_LE(turned, 120u / 2);
  // The same angles again: the count stays put if the pictures of the first lap are still held.
  lap();
  EXPECT_EQ(renderer_->PicturesTurned(), turned) << "the poses of the first lap are kept";
}

}  // namespace
