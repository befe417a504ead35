#include <gtest/gtest.h>

#include <random>

#include "PuzzleFixture.h"
#include "puzzle/BackPropUndo.h"
#include "puzzle/BoardMove.h"
#include "puzzle/BoxUnlock.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/Generation.h"
#include "puzzle/LevelUpWatcher.h"

namespace puzzletest {
namespace {

using stowlark::BoxState;

// Random sequences of legal actions: taps, generations, Done presses,
// undos, opening waiting boxes and opening offered pay boxes.
class BoardProperties : public PuzzleFixture {
 protected:
  void Table() {
    Rows({{.itemNumber = 6, .boxes = 5, .pay = 2, .unlock = 2, .currentMax = 2, .targets = {3, 4, 5, 0, 6}}});
  }

  // Selects a random open box and taps a box that takes its run, a box
  // with the same top kind when there is one (so runs grow and boxes fill).
  static void Move(stowlark::StoragePlaySystem& m, std::mt19937& choose) {
    std::vector<int> sources;
    for (int i = 0; i < static_cast<int>(m.TidyBox.size()); ++i)
      if (m.IsOpen(i) && !m.TidyBox[i]->Empty()) sources.push_back(i);
    if (sources.empty()) return;
    const int from = sources[std::uniform_int_distribution<size_t>(0, sources.size() - 1)(choose)];
    stowlark::BoardMove::Tap(m, from);
    std::vector<int> same, any;
    for (int i = 0; i < static_cast<int>(m.TidyBox.size()); ++i) {
      if (i == from || !m.IsOpen(i) || !m.GetMoveState(i)) continue;
      any.push_back(i);
      if (!m.TidyBox[i]->Empty()) same.push_back(i);
    }
    const auto& targets = !same.empty() && choose() % 4 != 0 ? same : any;
    const int to = targets.empty() ? from : targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(choose)];
    stowlark::BoardMove::Tap(m, to);  // the same box again cancels
  }

  void CheckInvariants(stowlark::StoragePlaySystem& m) {
    bool closedSeen = false;
    for (int i = 0; i < static_cast<int>(m.TidyBox.size()); ++i) {
      ASSERT_LE(m.TidyBox[i]->Count(), 10) << "box " << i;
      if (i >= m.BoxNumber()) continue;
      const bool open = m.TidyBox[i]->BoxState.Value() == BoxState::Unlocked;
      ASSERT_FALSE(open && closedSeen) << "open normal boxes must form a prefix, box " << i;
      closedSeen = closedSeen || !open;
    }
  }
};

TEST_F(BoardProperties, LegalActionsKeepBoxesWithinTenAndUndoReturnsTheSnapshot) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::FileSystem::SetFaultHook(nullptr);
    NewFolders();
    Table();
    // The save file is not under test here: its durable writes would only
    // slow the thousands of actions down.
    engine::FileSystem::SetFaultHook([](engine::FileSystem::Step s) { return s == engine::FileSystem::Step::Open ? 5 : 0; });
    engine::Random::Seed(seed);
    std::mt19937 choose(seed);
    auto& m = Model();
    m.StumblingBlock = true;
    m.StumblingProbability = 0.5f;
    stowlark::LevelUpWatcher watcher(m);
    stowlark::Generation gen;
    stowlark::DoneFlow done;
    std::vector<stowlark::BoxList> before;  // the board before each recorded step
    double now = 0;
    gen.SpawnedItem(m);

    for (int action = 0; action < 250; ++action) {
      now += 1.0;
      const size_t steps = m.TidyBoxStep.Value()->size();
      const auto board = m.Snapshot();
      const int pick = std::uniform_int_distribution<int>(0, 99)(choose);
      if (pick < 45) {
        Move(m, choose);
      } else if (pick < 70) {
        gen.SpawnedItem(m);
      } else if (pick < 82) {
        done.Press(m, now);
      } else if (pick < 92) {
        if (before.empty()) continue;
        const auto result = stowlark::BackPropUndo::Undo(m);
        ASSERT_TRUE(result.performed);
        ASSERT_TRUE(stowlark::SameBoard(m.TidyBox, before.back())) << "undo of " << stowlark::ClickStateName(result.kind);
        before.pop_back();
        ASSERT_EQ(m.TidyBoxStep.Value()->size(), before.size());
        // The undo saves nothing; later actions write the restored board.
        m.Save();
      } else if (pick < 96) {
        for (int i = 0; i < static_cast<int>(m.TidyBox.size()); ++i)
          if (stowlark::BoxUnlock::OpenWaitingBox(m, i)) break;
      } else {
        for (int i = m.BoxNumber(); i < static_cast<int>(m.TidyBox.size()); ++i)
          if (m.TidyBox[i]->BoxState.Value() == BoxState::PayToUnLocked && stowlark::BoxUnlock::OpenPayBox(m, i)) break;
      }
      if (m.TidyBoxStep.Value()->size() > steps) {
        ASSERT_EQ(m.TidyBoxStep.Value()->size(), steps + 1);
        ASSERT_TRUE(stowlark::SameBoard(m.TidyBoxStep.Value()->back().Boxes, board));
        before.push_back(board);
      }
      CheckInvariants(m);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace puzzletest
