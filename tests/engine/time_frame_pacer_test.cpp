#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FramePacer, TheRateIsTheTargetOrTheDisplaysWhenLower) {
  const struct {
    int target, display;
    double period;
  } cases[] = {{60, 0, 1.0 / 60}, {60, 144, 1.0 / 60}, {60, 50, 1.0 / 50}, {30, 60, 1.0 / 30}, {0, 0, 1.0}};
  for (const auto& c : cases) {
    FramePacer pacer;
    pacer.SetRate(c.target, c.display);
    EXPECT_DOUBLE_EQ(pacer.Period(), c.period) << c.target << " fps on a " << c.display << " Hz display";
  }
}

TEST(FramePacer, FramesStartAPeriodApartWhateverEachTook) {
  FramePacer pacer;
  pacer.SetRate(60, 60);
  double start = 10.0;
  for (double took : {0.002, 0.010, 0.0005, 0.016}) {
    const double rest = pacer.RestAfter(start, start + took);
    EXPECT_NEAR(took + rest, kFrame, 1e-9) << "a frame of " << took << " s";
    start += took + rest;
  }
}

TEST(FramePacer, AFrameThatOverranStartsTheScheduleAgain) {
  FramePacer pacer;
  pacer.SetRate(60, 60);
  EXPECT_NEAR(pacer.RestAfter(0.0, 0.001), kFrame - 0.001, 1e-9);
  // The next frame took a tenth of a second: no rest, and the one after it
  // gets a whole period rather than none to catch up.
  EXPECT_EQ(pacer.RestAfter(kFrame, kFrame + 0.1), 0.0);
  const double late = kFrame + 0.1;
  EXPECT_NEAR(pacer.RestAfter(late, late + 0.001), kFrame - 0.001, 1e-9);
}

TEST(FramePacer, VsyncIsTrustedOnlyWhenClaimedAndPresentsBlock) {
  const struct {
    bool claimed;
    double presentSec;
    int presents;
    bool trusted;
  } cases[] = {
      {true, 0.014, 20, true},    // presents wait for the display
      {true, 0.001, 20, false},   // claimed, but presents return at once
      {false, 0.014, 20, false},  // blocking for other reasons (a slow copy)
      {true, 0.014, 3, false},    // too few presents seen to tell
  };
  for (const auto& c : cases) {
    FramePacer pacer;
    pacer.SetRate(60, 60);
    pacer.SetVsyncClaimed(c.claimed);
    for (int i = 0; i < c.presents; ++i) pacer.Presented(c.presentSec);
    EXPECT_EQ(pacer.VsyncBlocks(), c.trusted) << c.claimed << " " << c.presentSec << " " << c.presents;
    // Trusted, the loop does not wait on top of the present.
    const double rest = pacer.RestAfter(1.0, 1.0 + c.presentSec);
    EXPECT_EQ(rest > 0, !c.trusted);
  }
}

TEST(FramePacer, PresentsThatStopBlockingStopBeingTrusted) {
  FramePacer pacer;
  pacer.SetRate(60, 60);
  pacer.SetVsyncClaimed(true);
  for (int i = 0; i < 20; ++i) pacer.Presented(0.015);
  ASSERT_TRUE(pacer.VsyncBlocks());
  // The compositor stopped syncing (the window went to another display).
  for (int i = 0; i < 20; ++i) pacer.Presented(0.0005);
  EXPECT_FALSE(pacer.VsyncBlocks());
}

}  // namespace
}  // namespace engine
