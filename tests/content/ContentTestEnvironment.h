#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace contenttest {

// SDL_ttf is up for the whole binary (the font checks open the packaged fonts).
class ContentTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  void TearDown() override { TTF_Quit(); }
};

}  // namespace contenttest
