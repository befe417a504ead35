// The texture cache past its budget of bytes: the least recently used go,
// what the frame just drawn used stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/PixelOps.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::TextureCache;

// Runs a texture cache on a software renderer that draws into a small surface, so no window is
// needed. Each test names the pictures a frame uses through Frame, then checks what is left with
// Kept or Bytes. Pictures named in one Frame call are equally recent.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = engine::PixelOps::NewSurface(16, 16);
    sdl_ = SDL_CreateSoftwareRenderer(target_.get());
    cache_ = std::make_unique<TextureCache>(sdl_);
  }
  void TearDown() override {
    // Destroying an SDL renderer frees its textures, so the cache must let go of them first.
    cache_.reset();
    SDL_DestroyRenderer(sdl_);
  }
  // Draws the named 10 × 10 pictures in one frame and ends it.
  void Frame(std::initializer_list<const char*> keys) {
    for (const char* key : keys) cache_->Get(key, [] { return engine::PixelOps::NewSurface(10, 10); });
    cache_->EndFrame();
  }
  std::string Kept() const {
    std::string kept;
    for (const char* key : {"a", "b", "c", "d", "e"})
      if (cache_->Contains(key)) kept += key;
    return kept;
  }
  // Four bytes a pixel make 400, so a budget of three pictures is 1200.
  static constexpr size_t kPicture = 10 * 10 * 4;

  engine::SurfacePtr target_;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
};

TEST_F(TextureCacheTest, PastItsBudgetTheLeastRecentlyUsedGo) {
  cache_->SetBudget(3 * kPicture);
  Frame({"a"});
  Frame({"b"});
  // Now 1600 bytes against 1200: one must go, and a is the oldest.
  Frame({"c", "d"});
  EXPECT_EQ(Kept(), "bcd");
  EXPECT_EQ(cache_->Bytes(), 3 * kPicture);
  Frame({"b"});
  Frame({"e"});
  const std::string kept = Kept();
  EXPECT_TRUE(kept == "bce" || kept == "bde") << kept << ": c and d were used before b, one of them goes";
}

TEST_F(TextureCacheTest, WhatTheLastFrameDrewStaysOverTheBudget) {
  cache_->SetBudget(2 * kPicture);
  Frame({"a", "b", "c", "d"});
  EXPECT_EQ(Kept(), "abcd");
  // Only d is in use now, so two of the others go, 1600 bytes down to 800.
  Frame({"d"});
  EXPECT_EQ(cache_->Bytes(), 2 * kPicture);
  EXPECT_TRUE(cache_->Contains("d"));
}

TEST_F(TextureCacheTest, WithoutABudgetOnlyDisuseReleases) {
  Frame({"a", "b", "c", "d", "e"});
  for (int i = 0; i < 10; ++i) Frame({"e"});
  EXPECT_EQ(Kept(), "abcde");
  cache_->Get("e", [] { return engine::PixelOps::NewSurface(10, 10); });
  // The other four were last used eleven frames ago.
  cache_->EndFrame(1);
  EXPECT_EQ(Kept(), "e") << "the others went unused for longer than the frames to keep";
}

}  // namespace
