/*
 * Compares EaseValue with a table of known points on each listed curve, then reuses the table to
 * check clamping and name lookup. A curve added as a row is therefore covered by all three tests.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Reference values of the standard curves at t = 0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.
struct EaseCase {
  Ease ease;
  const char* name;
  // Matched by position with the times in the first test, so the two lists must keep the same
  // order and length.
  double expected[7];
};

// OutQuad at 0.1 is 1 - 0.9 * 0.9 = 0.19. InBack mirrors OutBack: at 0.25 it is 1 - 1.064136563 =
// -0.064136563. The back and elastic curves leave the range 0 to 1 on purpose, so results must not
// be clamped.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0, 0.1, 0.25, 0.5, 0.75, 0.9, 1}},
    {Ease::InQuad, "InQuad", {0, 0.01, 0.0625, 0.25, 0.5625, 0.81, 1}},
    {Ease::OutQuad, "OutQuad", {0, 0.19, 0.4375, 0.75, 0.9375, 0.99, 1}},
    {Ease::InOutQuad, "InOutQuad", {0, 0.02, 0.125, 0.5, 0.875, 0.98, 1}},
    {Ease::InOutSine, "InOutSine", {0, 0.024471742, 0.146446609, 0.5, 0.853553391, 0.975528258, 1}},
    {Ease::OutBack, "OutBack", {0, 0.408827980, 0.817409688, 1.0876975, 1.064136563, 1.014314220, 1}},
    {Ease::InBack, "InBack", {0, -0.014314220, -0.064136563, -0.0876975, 0.182590312, 0.591172020, 1}},
    {Ease::OutElastic, "OutElastic", {0, 1.25, 0.911611652, 1.015625, 1.005524272, 0.998046875, 1}},
    {Ease::OutBounce, "OutBounce", {0, 0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125, 1}},
};

TEST(Ease, EachCurveMatchesItsFormula) {
  const double ts[7] = {0, 0.1, 0.25, 0.5, 0.75, 0.9, 1};
  for (auto& c : kCases)
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(EaseValue(c.ease, ts[i]), c.expected[i], 1e-8) << c.name << " t=" << ts[i];
}

TEST(Ease, ProgressOutsideTheRangeIsClamped) {
  for (auto& c : kCases) {
    // The input is clamped, not the output: -0.5 gives the value at 0, and 1.5 the value at 1.
    EXPECT_DOUBLE_EQ(EaseValue(c.ease, -0.5), EaseValue(c.ease, 0)) << c.name;
    EXPECT_DOUBLE_EQ(EaseValue(c.ease, 1.5), EaseValue(c.ease, 1)) << c.name;
  }
}

TEST(Ease, NamesRoundTrip) {
  for (auto& c : kCases) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(EaseFromName(c.name, &parsed)) << c.name;
    EXPECT_EQ(parsed, c.ease);
  }
  // Left unset, since just the return value is read for an unknown name.
  Ease unused;
  EXPECT_FALSE(EaseFromName("OutCubic", &unused));
}

}  // namespace
}  // namespace engine
