/*
 * Covers the life of pay boxes: one is offered at a time, opened, emptied and then closed or
 * offered again. The model watches the tiles and states of these boxes, so tests use
 * SetValueWithoutEvent where a state must be set without setting off that reaction. The last test
 * covers how two tiles leave a pay box for the open normal boxes.
 */
#include <gtest/gtest.h>

#include <set>

#include "PuzzleFixture.h"

namespace puzzletest {
namespace {

using stowlark::BoxState;
using enum stowlark::BoxState;

class PayBoxes : public PuzzleFixture {};

// GetPayUnlocked gives the index of the first PayLocked box, provided none is already on offer.
// Its 0 can mean "none" here because box 0 is a normal box.
TEST_F(PayBoxes, OfferedBoxFollowsTheOthers) {
  Rows({{.boxes = 2, .pay = 3, .unlock = 2}});
  auto& m = Model();
  struct Case {
    const char* name;
    std::vector<BoxState> pay;  // states of boxes 2..4
    int offer;
  };
  const std::vector<Case> cases = {
      {"none offered yet: the first", {PayLocked, PayLocked, PayLocked}, 2},
      {"the first open: the next", {PayUnlocked, PayLocked, PayLocked}, 3},
      {"one offered already: none", {PayLocked, PayToUnLocked, PayLocked}, 0},
      {"all open: none", {PayUnlocked, PayUnlocked, PayUnlocked}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) m.TidyBox[2 + i]->BoxState.SetValueWithoutEvent(c.pay[i]);
    EXPECT_EQ(m.GetPayUnlocked(), c.offer);
  }
}

TEST_F(PayBoxes, EmptiedOpenPayBoxClosesAndIsOfferedAgainWhenNoOtherIs) {
  struct Case {
    const char* name;
    BoxState other;  // state of the second pay box
    BoxState after;  // the emptied first pay box
  };
  const std::vector<Case> cases = {
      {"no other offered", PayLocked, PayToUnLocked},
      {"the other is offered", PayToUnLocked, PayLocked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewFolders();
    Rows({{.boxes = 2, .pay = 2, .unlock = 2}});
    auto& m = Model();
    SetState(2, PayUnlocked);
    // Set after box 2 is opened, and silently: opening a pay box can itself put another on offer,
    // which would overwrite the state this case needs.
    m.TidyBox[3]->BoxState.SetValueWithoutEvent(c.other);
    Lay({{}, {}, {4, 4}});
    m.TidyBox[2]->Items().clear();
    m.TidyBox[2]->StorageItems.Notify();
    EXPECT_EQ(State(2), c.after);
    EXPECT_EQ(State(3), c.other);
  }
}

TEST_F(PayBoxes, ANonEmptyNotificationChangesNothing) {
  Rows({{.boxes = 2, .pay = 1, .unlock = 2}});
  auto& m = Model();
  SetState(2, PayUnlocked);
  Lay({{}, {}, {4}});
  m.TidyBox[2]->StorageItems.Notify();
  EXPECT_EQ(State(2), PayUnlocked);
}

// The search for the next offer starts again from the first pay box, so buying box 3 offers box 2,
// which lies before it.
TEST_F(PayBoxes, BuyingTheLastBoxOffersTheFirstAgain) {
  Rows({{.boxes = 2, .pay = 2, .unlock = 2}});
  auto& m = Model();
  m.TidyBox[2]->BoxState.SetValueWithoutEvent(PayLocked);
  m.TidyBox[3]->BoxState.SetValueWithoutEvent(PayToUnLocked);
  SetState(3, PayUnlocked);
  EXPECT_EQ(State(2), PayToUnLocked);
}

TEST_F(PayBoxes, ANewBoardDropsTheOldMonitor) {
  Rows({{.boxes = 1, .pay = 1, .unlock = 1}});
  auto& m = Model();
  // This copy of the pointer keeps the old box reachable after Init, so its callback count can
  // still be read.
  auto old = m.TidyBox[1];
  m.Init();
  EXPECT_EQ(old->StorageItems.CallbackCount(), 0u);
  EXPECT_EQ(m.TidyBox[1]->StorageItems.CallbackCount(), 1u);
}

// Both tiles go to one box with at most eight tiles if there is one; failing that, one each to two
// boxes holding nine. {9, 10, 10} has a single free place, so nothing moves at all. In the last
// case the empty box has index 8, outside the first eight, and is ignored.
TEST_F(PayBoxes, HandOverTargets) {
  struct Case {
    const char* name;
    std::vector<int> counts;  // tiles in the open normal boxes
    std::set<int> allowed;    // boxes that may receive
    size_t receivers;
    bool single;
  };
  const std::vector<Case> cases = {
      {"a box with at most eight takes both", {7, 9, 10}, {0}, 1, true},
      {"all hold nine: two boxes one each", {9, 9, 9}, {0, 1, 2}, 2, false},
      {"one box with nine is not enough", {9, 10, 10}, {}, 1, false},
      {"all full: nothing moves", {10, 10, 10}, {}, 1, false},
      {"only the first eight open boxes count", {10, 10, 10, 10, 10, 10, 10, 10, 0}, {}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewFolders();
    const int n = static_cast<int>(c.counts.size());
    Rows({{.boxes = n, .pay = 1, .unlock = n}});
    auto& m = Model();
    SetState(n, PayUnlocked);
    for (int i = 0; i < n; ++i) m.TidyBox[i]->Items().assign(c.counts[i], Tile(1));
    m.TidyBox[n]->Items().assign(2, Tile(5));
    auto handOver = m.PayMoveToNormalTidyBox(n);
    EXPECT_EQ(handOver.singleBox, c.single);
    ASSERT_EQ(handOver.targets.size(), c.receivers);
    // A failed hand-over is reported as the single target -1, never an empty list, and leaves the
    // pay box open with its tiles.
    if (c.allowed.empty()) {
      EXPECT_EQ(handOver.targets[0], -1);
      EXPECT_EQ(State(n), PayUnlocked);
      EXPECT_EQ(m.TidyBox[n]->Count(), 2);
      continue;
    }
    // A set, so that two receivers must be different boxes. Which of several suitable boxes
    // receives is left open.
    std::set<int> got(handOver.targets.begin(), handOver.targets.end());
    EXPECT_EQ(got.size(), c.receivers);
    for (int t : got) {
      EXPECT_TRUE(c.allowed.count(t)) << t;
      EXPECT_EQ(m.TidyBox[t]->Top().ItemID, 5);
      EXPECT_EQ(m.TidyBox[t]->Count(), c.counts[t] + (c.single ? 2 : 1));
    }
    // The move by itself leaves the box PayLocked, without offering it again.
    EXPECT_EQ(State(n), PayLocked);
  }
}

}  // namespace
}  // namespace puzzletest
