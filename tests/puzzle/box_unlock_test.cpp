/*
 * Covers the two ways a closed box opens: a waiting box opens in turn, and a pay box opens by
 * advert and puts the next one on offer.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "puzzle/BoxUnlock.h"

namespace puzzletest {
namespace {

using stowlark::BoxUnlock;
using enum stowlark::BoxState;

class BoxUnlocking : public PuzzleFixture {};

TEST_F(BoxUnlocking, OnlyTheFirstOfARunOfWaitingBoxesOpens) {
  Rows({{.boxes = 4, .unlock = 1}});
  auto& m = Model();
  SetState(1, ToUnLocked);
  SetState(2, ToUnLocked);
  // Box 1 is still waiting in front of it, so box 2 is refused until box 1 has opened.
  EXPECT_FALSE(BoxUnlock::OpenWaitingBox(m, 2));
  EXPECT_FALSE(BoxUnlock::OpenWaitingBox(m, 3));  // locked
  EXPECT_TRUE(BoxUnlock::OpenWaitingBox(m, 1));
  EXPECT_EQ(SavedBoard()[1]["BoxState"], 2);
  EXPECT_TRUE(BoxUnlock::CanOpen(m, 2));
  EXPECT_TRUE(BoxUnlock::OpenWaitingBox(m, 2));
  EXPECT_EQ(m.GetUnLockedBox(), 3);
}

TEST_F(BoxUnlocking, BoxZeroWaitingOpensFirst) {
  Rows({{.boxes = 2, .unlock = 0}});
  auto& m = Model();
  ASSERT_EQ(State(0), Locked);
  SetState(0, ToUnLocked);
  EXPECT_TRUE(BoxUnlock::CanOpen(m, 0));
  // Another box is selected beforehand to show that opening a box clears the selection.
  m.onClickTidyBox = m.TidyBox[1];
  EXPECT_TRUE(BoxUnlock::OpenWaitingBox(m, 0));
  EXPECT_FALSE(m.onClickTidyBox);
}

TEST_F(BoxUnlocking, AnAdvertOpensAPayBoxAndOffersTheNext) {
  Rows({{.boxes = 2, .pay = 3, .unlock = 2}});
  auto& m = Model();
  // Only the pay box on offer can be opened. Opening box 2 moves box 3 from PayLocked to
  // PayToUnLocked and leaves box 4 PayLocked. A box that is already PayUnlocked is refused.
  EXPECT_FALSE(BoxUnlock::OpenPayBox(m, 1));  // a normal box
  EXPECT_TRUE(BoxUnlock::OpenPayBox(m, 2));
  EXPECT_EQ(State(2), PayUnlocked);
  EXPECT_EQ(State(3), PayToUnLocked);
  EXPECT_EQ(State(4), PayLocked);
  EXPECT_TRUE(BoxUnlock::OpenPayBox(m, 3));
  EXPECT_TRUE(BoxUnlock::OpenPayBox(m, 4));
  EXPECT_EQ(State(4), PayUnlocked);
  EXPECT_FALSE(BoxUnlock::OpenPayBox(m, 4));
}

}  // namespace
}  // namespace puzzletest
