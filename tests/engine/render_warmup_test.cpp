// Pictures made ahead and off the frame: prepared trees draw without
// rasterising, a scaling node does not rasterise each frame, and what is
// drawn at rest (and every exact frame) equals a renderer that makes each
// texture when first drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/PixelOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"

namespace {

using engine::Color;
using rendertest::Paint;
using rendertest::RenderFixture;

class WarmupTest : public RenderFixture {
 protected:
  // A sprite, an emoji and an outlined text under `parent` (the popup).
  engine::Node* AddPopup() {
    engine::Node* popup = AddBox(root_.get(), "popup", 10, 20, 80, 160);
    popup->pivot = {0.5f, 0.5f};
    popup->anchoredPosition = {50, 100};
    auto add = [&](const char* name, float y, const char* sprite) {
      engine::Node* n = AddBox(popup, name, 10, y, 60, 40);
      auto& image = n->AddComponent<engine::Image>();
      image.sprite = sprite;
      return n;
    };
    add("dot", 110, "dot");
    add("cat", 60, "cat");
    engine::Node* label = AddBox(popup, "label", 0, 10, 80, 40);
    auto& text = label->AddComponent<engine::Text>();
    text.text = "Tidy 整理";
    text.fontSize = 16;
    text.color = {1, 0, 0, 1};
    label->AddComponent<engine::Text2DOutline>().width = 1;
    return popup;
  }

  std::vector<uint8_t> Pixels() const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels);
    return {p, p + size_t(surface_->pitch) * kH};
  }

  // The picture of the tree as drawn by a renderer with an empty cache that
  // makes every texture when first drawn.
  std::vector<uint8_t> Cold() {
    engine::TreeRenderer cold(sdl_);
    SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 255);
    SDL_RenderClear(sdl_);
    cold.Draw(*root_, view_);
    SDL_RenderPresent(sdl_);
    return Pixels();
  }

  void RenderExact() {
    SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 255);
    SDL_RenderClear(sdl_);
    renderer_->RecordExact(*root_, view_);
    renderer_->Submit();
    SDL_RenderPresent(sdl_);
    renderer_->EndFrame();
  }
};

TEST_F(WarmupTest, APreparedTreeDrawsWithoutRasterisingAndLooksTheSame) {
  AddPopup();
  const std::vector<uint8_t> cold = Cold();
  renderer_->SetBackgroundRaster(true);
  renderer_->Prepare(*root_, view_);
  renderer_->FinishPrepared();
  EXPECT_GE(renderer_->CachedTextures(), 3u);
  EXPECT_GT(renderer_->CachedTextureBytes(), 0u);
  // Made ahead, the textures outlast the usual release of unused ones.
  for (int i = 0; i < 300; ++i) renderer_->EndFrame();
  Render();
  EXPECT_EQ(renderer_->RasterisedWhileDrawing(), 0u);
  EXPECT_TRUE(Pixels() == cold);
}

TEST_F(WarmupTest, HiddenNodesArePreparedOnlyWhenAskedFor) {
  const struct {
    bool hidden;
    size_t notReadyOnShow;  // left out of the frame while the workers make it
  } cases[] = {{false, 1}, {true, 0}};
  for (const auto& c : cases) {
    ResetRoot();
    renderer_ = std::make_unique<engine::TreeRenderer>(sdl_);
    renderer_->SetBackgroundRaster(true);
    engine::Node* later = AddBox(root_.get(), "later", 0, 0, 30, 30);
    later->AddComponent<engine::Image>().sprite = "red";
    later->SetActive(false);
    renderer_->Prepare(*root_, view_, c.hidden);
    renderer_->FinishPrepared();
    later->SetActive(true);
    Render();
    EXPECT_EQ(renderer_->Missing(), c.notReadyOnShow) << c.hidden;
    EXPECT_EQ(renderer_->RasterisedWhileDrawing(), 0u) << "made on the frame's thread";
  }
}

TEST_F(WarmupTest, APopupScalingInRasterisesOnceNotEachFrame) {
  engine::Node* popup = AddPopup();
  renderer_->SetBackgroundRaster(true);
  constexpr int kFrames = 24;
  size_t whileTweening = 0;
  for (int i = 0; i < kFrames; ++i) {
    const float s = 0.3f + 0.6f * float(i) / kFrames;
    popup->localScale = {s, s};
    const size_t before = renderer_->RasterisedWhileDrawing();
    Render();
    // Each of the three pictures is made once, when first met (or, past the
    // frame's share, a frame later unless the worker was quicker); later
    // sizes are drawn from it while their own are made by the worker.
    whileTweening += renderer_->RasterisedWhileDrawing() - before;
    if (i == kFrames / 2) {
      // A shot in the middle of the tween shows the exact picture.
      const std::vector<uint8_t> cold = Cold();
      RenderExact();
      EXPECT_TRUE(Pixels() == cold);
    }
  }
  EXPECT_LE(whileTweening, 3u);
  // At rest, once the worker is through, the picture is the exact one.
  popup->localScale = {1, 1};
  Render();
  renderer_->FinishPrepared();
  Render();
  EXPECT_TRUE(Pixels() == Cold());
}

TEST_F(WarmupTest, WithoutBackgroundRasterisingEveryTextureIsMadeWhenDrawn) {
  engine::Node* popup = AddPopup();
  renderer_->Prepare(*root_, view_);
  renderer_->FinishPrepared();
  EXPECT_EQ(renderer_->CachedTextures(), 0u);
  popup->localScale = {0.5f, 0.5f};
  Render();
  const size_t first = renderer_->RasterisedWhileDrawing();
  popup->localScale = {0.8f, 0.8f};
  Render();
  EXPECT_EQ(first, 3u);
  EXPECT_GT(renderer_->RasterisedWhileDrawing(), first);
}

}  // namespace

namespace {

TEST_F(WarmupTest, APictureNotMadeYetIsLeftOutUntilTheWorkersMakeIt) {
  renderer_->SetBackgroundRaster(true);
  engine::Node* box = AddBox(root_.get(), "box", 10, 10, 30, 30);
  Paint(box, Color::White(), "red");
  Render();
  EXPECT_EQ(renderer_->Missing(), 1u);
  EXPECT_EQ(At(25, 25), 0xFFFFFFu) << "nothing stands in on the first frame";
  EXPECT_EQ(renderer_->RasterisedWhileDrawing(), 0u);
  renderer_->FinishPrepared();
  Render();
  EXPECT_EQ(renderer_->Missing(), 0u);
  EXPECT_EQ(At(25, 25), 0xFF0000u);
}

}  // namespace
