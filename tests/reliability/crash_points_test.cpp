// Crash points of the changes that span several save files, in the style
// of the big databases' crash tests: each change runs in a child process
// that stops dead after its k-th durable step on disk (a temporary
// written, the journal written, a rename, ...), for every k until the
// change completes; a restart on the folder it left must then find the
// state all before or all after the change: nothing lost, nothing paid
// twice, never a board of one level under the position of another.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/LevelUpWatcher.h"
#include "puzzle/PuzzleFixture.h"
#include "puzzle/WinReward.h"
#include "reliability/SavedFolder.h"

namespace reliability {
namespace {

using stowlark::PlayerType;
namespace fs = std::filesystem;

using reliabilitytest::Saves;

class CrashPoints : public puzzletest::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    stowlark::FitmentLevelDataSystem::Install();
    NewFolders();
    for (auto& e : fs::directory_iterator(packagedDir_ / "tables"))
      fs::copy_file(e.path(), assets_ / "tables" / e.path().filename(), fs::copy_options::overwrite_existing);
  }

  void TearDown() override {
    stowlark::Stowlark::SetFactory<stowlark::FitmentDataSystem>(nullptr);
    stowlark::Stowlark::SetFactory<stowlark::FitmentLevelDataSystem>(nullptr);
    PuzzleFixture::TearDown();
  }

  // The saves as a restarted game finds them: an interrupted change is
  // replayed or cleared first, as at every start.
  Saves SavedState() { return reliabilitytest::SavedState(dataDir_); }
  void Snapshot(const fs::path& to) { reliabilitytest::SnapshotFolder(dataDir_, to); }
  void Restore(const fs::path& from) { reliabilitytest::RestoreFolder(dataDir_, from); }
  stowlark::StoragePlaySystem& Start() {
    engine::FileSystem::ForgetRecoveredFolders();
    return Restart();
  }

  // Runs the change in a child that stops after durable step `stopAfter`
  // (0: never). True when the change ran to its end.
  bool RunInChild(const std::function<void()>& change, int stopAfter) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int steps = 0;
      engine::FileSystem::SetStepHook([&](const char*, const fs::path&) {
        if (++steps == stopAfter) ::_exit(0);
      });
      engine::Random::Seed(7);
      change();
      // As the game's end does: the writer finishes what was handed over.
      engine::FileSystem::WaitForWrites();
      ::_exit(steps == 0 ? 3 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child died: " << status;
    EXPECT_NE(WEXITSTATUS(status), 3) << "the change wrote nothing";
    return WEXITSTATUS(status) == 2;
  }

  // Every crash point of the change, from the state `prepare` leaves.
  void CheckEveryCrashPoint(const char* what, const std::function<void()>& prepare,
                            const std::function<void()>& change) {
    SCOPED_TRACE(what);
    const fs::path before = data_.Path() / "before", after = data_.Path() / "after";
    Start();
    prepare();
    const Saves beforeState = SavedState();
    Snapshot(before);

    Start();
    prepare();
    ASSERT_TRUE(RunInChild(change, 0));
    const Saves afterState = SavedState();
    ASSERT_NE(afterState, beforeState) << "the change changed nothing";
    int changedFiles = 0;
    for (const auto& [name, text] : afterState) changedFiles += beforeState.count(name) == 0 || beforeState.at(name) != text;
    EXPECT_GE(changedFiles, 2) << "not a change of several files";

    int sawBefore = 0, sawAfter = 0, k = 1;
    for (;; ++k) {
      Restore(before);
      Start();
      prepare();
      const bool completed = RunInChild(change, k);
      const Saves state = SavedState();
      const bool isBefore = state == beforeState, isAfter = state == afterState;
      std::string differs;
      for (const auto& [name, text] : state)
        if (!beforeState.count(name) || beforeState.at(name) != text) differs += " " + name;
      EXPECT_TRUE(isBefore || isAfter) << "a mixed state after step " << k << ", changed:" << differs;
      sawBefore += isBefore;
      sawAfter += isAfter;
      // The restarted game comes up on it with a board of its position.
      auto& m = Start();
      EXPECT_FALSE(m.TidyBox.empty()) << "step " << k;
      if (completed || k > 200) break;
    }
    EXPECT_GT(sawBefore, 0);
    EXPECT_GT(sawAfter, 0);
    std::printf("%s: %d crash points, %d before, %d after, %d files\n", what, k - 1, sawBefore, sawAfter, changedFiles);
  }
};

TEST_F(CrashPoints, EachMultiFileChangeIsAllBeforeOrAllAfter) {
  std::unique_ptr<stowlark::LevelUpWatcher> watcher;
  // A board one Done press from the goal of level 1-1 (kinds 1..3).
  auto oneFromTheGoal = [&] {
    auto& m = Model();
    watcher = std::make_unique<stowlark::LevelUpWatcher>(m);
    m.TidyBox[0]->Items().assign(10, Tile(2));
    m.CurrentMaxItemIDNumber.SetValue(2);
    m.Save();
    m.TidyBox[0]->StorageItems.Notify();
  };
  // The win: the pack reaching the goal and its reward, as the win panel pays it.
  CheckEveryCrashPoint("win", oneFromTheGoal, [&] {
    auto& m = Model();
    {
      engine::FileSystem::Change tap;  // the Done press; the win holds the change open
      stowlark::DoneFlow done;
      ASSERT_TRUE(done.Press(m, 1.0)->won);
    }
    auto& players = Players();
    const auto reward = stowlark::WinRewardTable::Draw(m.CurrentItemLevelConfig.AwardProb,
                                                       players.Value(PlayerType::CurrentCombo),
                                                       players.Value(PlayerType::CurrentStreak));
    stowlark::WinRewardTable::PayBase(players, reward);
    m.EndWin();
  });

  auto someTiles = [&] {
    Model().TidyBox[0]->Items() = {Tile(1), Tile(1), Tile(2)};
    Model().Save();
  };
  auto nextSmallLevel = [&] {
    engine::FileSystem::Change tap;  // the tap on "next"
    auto& small = Players().Price(PlayerType::CurrentSmallLevel);
    small.SetValue(small.Value() + 1);
  };
  CheckEveryCrashPoint("level change 1-1 to 1-2", someTiles, nextSmallLevel);

  auto atTheTenth = [&] {
    Players().Price(PlayerType::CurrentSmallLevel).SetValue(10);
    Model().InitCurrentItemLevelConfig();
    Model().Init();
    someTiles();
  };
  CheckEveryCrashPoint("level change 1-10 to 2-1", atTheTenth, nextSmallLevel);

  auto withAStreak = [&] {
    Players().Price(PlayerType::CurrentStreak).SetValue(4);
    Players().Price(PlayerType::Coin).SetValue(900);
    Model().TidyBox[0]->Items().assign(3, Tile(1));
    Model().Save();
  };
  CheckEveryCrashPoint("reset", withAStreak, [&] {
    engine::FileSystem::Change tap;
    Players().Price(PlayerType::CurrentStreak).SetValue(0);
    Model().Init();
  });
  CheckEveryCrashPoint("reset keeping the streak", withAStreak, [&] {
    engine::FileSystem::Change tap;
    auto& coin = Players().Price(PlayerType::Coin);
    coin.SetValue(coin.Value() - 100);
    Model().Init();
  });
}

TEST_F(CrashPoints, DecorationPiecesAndTheSetsCompletionAreAllBeforeOrAllAfter) {
  auto fitments = [] { return &stowlark::Stowlark::Interface().GetSystem<stowlark::FitmentDataSystem>(); };
  // Set 1 with its three pieces (a building of four images), five fragments.
  auto withPieces = [&](int finished) {
    return [&, finished] {
      auto* f = fitments();
      f->GetFitmentData(1, 4);
      f->Save();
      Players().Price(PlayerType::Decoration).SetValue(5);
      f->SetCurrentFitmentData(1);
      int n = 0;
      for (auto& [id, piece] : f->CurrentFitmentDataBindable)
        if (n++ < finished) piece->State.SetValue(stowlark::FitmentState::Finished);
      f->SetCurrentFitmentData(1);
    };
  };
  // A piece bought with a fragment (the tap on the building).
  CheckEveryCrashPoint("a decoration piece", withPieces(0), [&] {
    engine::FileSystem::Change tap;
    for (auto& [id, piece] : fitments()->CurrentFitmentDataBindable) {
      if (piece->State.Value() != stowlark::FitmentState::Locked) continue;
      piece->State.SetValue(stowlark::FitmentState::Unlocked);
      auto& fragments = Players().Price(PlayerType::Decoration);
      fragments.SetValue(fragments.Value() - 1);
      break;
    }
  });
  // The last piece put in place finishes the set and opens the next.
  CheckEveryCrashPoint("a set's completion", withPieces(2), [&] {
    engine::FileSystem::Change drop;
    for (auto& [id, piece] : fitments()->CurrentFitmentDataBindable)
      if (piece->State.Value() != stowlark::FitmentState::Finished) piece->State.SetValue(stowlark::FitmentState::Finished);
  });
}

}  // namespace
}  // namespace reliability
