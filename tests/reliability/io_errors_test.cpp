// I/O errors inside the changes that span several save files, beside the
// crash points: each write, fsync and rename of a change fails in turn
// (EIO through the file layer's fault seam). Whatever failed, a restart on
// the folder finds all of the change or none of it, and a retry in the same
// process (the next change, or the flush when the game goes to the
// background) finishes it: nothing lost, nothing paid twice.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <functional>
#include <map>

#include "core/DailyAdvertLimit.h"
#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/LevelUpWatcher.h"
#include "puzzle/PuzzleFixture.h"
#include "puzzle/WinReward.h"
#include "reliability/SavedFolder.h"

namespace reliability {
namespace {

using engine::FileSystem;
using stowlark::FitmentLevelState;
using stowlark::FitmentState;
using stowlark::PlayerType;
namespace fs = std::filesystem;

using reliabilitytest::Saves;

// Preparation and change are kept apart because CheckEveryFault rebuilds the same starting saves
// for each fault point, and only the change may meet the fault.
struct FailedChangeCase {
  const char* what;
  std::function<void()> prepare;
  std::function<void()> change;  // runs inside one FileSystem::Change
};

// Drives one change through its failing steps. CheckEveryFault first records the saves before and
// after a clean run, then repeats the change from the same snapshot with one step failing each
// time, and compares what a restart would find with those two records. The fault hook, the
// recovered folders and the system factories are process-wide, so a test has to leave them
// cleared.
class IoErrors : public puzzletest::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    stowlark::FitmentLevelDataSystem::Install();
    Fresh();
  }
  // New folders with the packaged tables.
  void Fresh() {
    NewFolders();
    // copy_file reports an error when the target exists, so overwrite_existing lets the packaged
    // tables replace any of the same name in the new folder.
    for (auto& e : fs::directory_iterator(packagedDir_ / "tables"))
      fs::copy_file(e.path(), assets_ / "tables" / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    // The hook goes first, so that nothing the rest of the teardown writes can meet a leftover
    // fault.
    FileSystem::SetFaultHook(nullptr);
    FileSystem::ForgetRecoveredFolders();
    stowlark::Stowlark::SetFactory<stowlark::FitmentDataSystem>(nullptr);
    stowlark::Stowlark::SetFactory<stowlark::FitmentLevelDataSystem>(nullptr);
    PuzzleFixture::TearDown();
  }

  // The saves as a restarted game finds them (a waiting journal replayed).
  Saves SavedState() { return reliabilitytest::SavedState(dataDir_); }
  void Snapshot(const fs::path& to) { reliabilitytest::SnapshotFolder(dataDir_, to); }
  void Restore(const fs::path& from) { reliabilitytest::RestoreFolder(dataDir_, from); }
  stowlark::StoragePlaySystem& Start() {
    // Forgetting drops a change still waiting in memory, as the death of the process would, so the
    // restarted game sees only what the folder holds. Without it a failed change could look
    // finished merely because this process remembers it.
    FileSystem::ForgetRecoveredFolders();
    return Restart();
  }

  // Runs the change with the fault-th write, fsync or rename failing (0:
  // none); returns how many of them the change made.
  int Run(const FailedChangeCase& c, int fault) {
    int seen = 0;
    // Opens are let through before the count, so they take no number. With fault 3 the first two
    // counted steps pass, the third returns EIO and later ones pass again. With fault 0 nothing
    // matches, since seen is at least 1 when compared, and the run just counts the steps.
    FileSystem::SetFaultHook([&](FileSystem::Step step) {
      if (step == FileSystem::Step::Open) return 0;
      return ++seen == fault ? EIO : 0;
    });
    // The same seed before each run makes random draws repeat. Otherwise a faulted run could end
    // in a valid state that differs from the recorded one.
    engine::Random::Seed(7);
    {
      // The block ends the change while the hook is still set, so the writes made on closing it
      // are counted and can fail.
      FileSystem::Change tap;
      c.change();
    }
    FileSystem::SetFaultHook(nullptr);
    return seen;
  }

  // Cases so far whose change touched at least two files. It adds up over the calls of
  // CheckEveryFault, and the test checks it at the end, so that the cases cannot quietly shrink to
  // single-file changes.
  int multiFile_ = 0;

  // Two clean passes give the reference states, then each step from 1 to points fails in turn,
  // once without and once with a retry. With 9 steps that makes 18 faulted runs. A failed ASSERT
  // leaves only this function, so the remaining cases still run.
  void CheckEveryFault(const FailedChangeCase& c) {
    SCOPED_TRACE(c.what);
    Fresh();
    const fs::path before = data_.Path() / "before";
    Start();
    c.prepare();
    const Saves beforeState = SavedState();
    Snapshot(before);

    // No Restore here: the preparation runs again on a folder that is already prepared. The
    // faulted runs do the same after restoring the snapshot, so their results can be compared with
    // this one.
    Start();
    c.prepare();
    const int points = Run(c, 0);
    const Saves afterState = SavedState();
    ASSERT_NE(afterState, beforeState) << "the change changed nothing";
    int changedFiles = 0;
    // Counts files that are new or have another text. A file the change removed would not be
    // counted, because the loop walks the later state.
    for (const auto& [name, text] : afterState) changedFiles += !beforeState.count(name) || beforeState.at(name) != text;
    multiFile_ += changedFiles >= 2;

    int sawBefore = 0, sawAfter = 0;
    for (int k = 1; k <= points; ++k) {
      for (const bool retry : {false, true}) {
        // The previous run may have left new texts, a journal or temporary files, so each run
        // begins from the snapshot and a fresh start.
        Restore(before);
        Start();
        c.prepare();
        Run(c, k);
        if (retry) {
          // The hook is already off, so finishing has to succeed after each fault, including one
          // that came so late that the change had been committed.
          EXPECT_TRUE(FileSystem::FinishPending()) << "fault " << k;
        }
        const Saves state = SavedState();
        std::string differs;
        // Only for the failure message: names the files that differ from the finished state. A
        // file missing altogether is not named, but the comparison of the whole maps below still
        // catches it.
        for (const auto& [name, text] : state)
          if (!afterState.count(name) || afterState.at(name) != text) differs += " " + name;
        if (retry) {
          EXPECT_EQ(state, afterState) << "the retry after fault " << k << " left unfinished:" << differs;
        } else {
          // Whole maps are compared, so one file from before beside another from after matches
          // neither state.
          EXPECT_TRUE(state == beforeState || state == afterState)
              << "a mixed state after fault " << k << ", not as after:" << differs;
          sawBefore += state == beforeState;
          sawAfter += state == afterState;
        }
        // Beyond matching texts, the game must also load what is left and come up with boxes on
        // the board.
        EXPECT_FALSE(Start().TidyBox.empty()) << "fault " << k;
      }
    }
    // Faults both before and after the commit point were tried.
    if (changedFiles >= 2) {
      // Both counts come from the runs without a retry, as a retry ends in the finished state
      // wherever the fault fell.
      EXPECT_GT(sawBefore, 0);
      EXPECT_GT(sawAfter, 0);
    }
    std::printf("%s: %d fault points, %d before, %d after, %d files\n", c.what, points, sawBefore, sawAfter,
                changedFiles);
  }

  stowlark::FitmentDataSystem& Pieces() { return stowlark::Stowlark::Interface().GetSystem<stowlark::FitmentDataSystem>(); }
  stowlark::FitmentLevelDataSystem& Sets() {
    return stowlark::Stowlark::Interface().GetSystem<stowlark::FitmentLevelDataSystem>();
  }
  void Add(PlayerType type, int amount) { Players().Add(type, amount); }
};

TEST_F(IoErrors, EveryFailedWriteSyncOrRenameOfAChangeLeavesAllOrNoneAndARetryFinishesIt) {
  // Declared outside the lambdas because the watcher made by a preparation must still be alive
  // when the change runs.
  std::unique_ptr<stowlark::LevelUpWatcher> watcher;
  auto oneFromTheGoal = [&](int small) {
    // The parameter is copied, since it is gone once the outer lambda returns while this one runs
    // later. Locals of the test may be held by reference because the cases are run before it ends.
    // The other lambdas that return a lambda follow the same rule.
    return [&, small] {
      if (small != 1) {
        Players().Price(PlayerType::CurrentSmallLevel).SetValue(small);
        Model().InitCurrentItemLevelConfig();
        Model().Init();
      }
      auto& m = Model();
      watcher = std::make_unique<stowlark::LevelUpWatcher>(m);
      // Ten equal tiles, the most the board check accepts in one box, of the same id as the
      // current maximum set next.
      m.TidyBox[0]->Items().assign(10, Tile(2));
      m.CurrentMaxItemIDNumber.SetValue(2);
      m.Save();
      m.TidyBox[0]->StorageItems.Notify();
    };
  };
  auto win = [&](int multiple) {
    return [&, multiple] {
      auto& m = Model();
      {
        // Opens inside the change that Run holds. Closing this inner one must not commit the win
        // by itself, or a fault during the pay would leave a won level without its coins.
        FileSystem::Change done;
        stowlark::DoneFlow flow;
        // ASSERT returns from this lambda only. A press that does not win skips the pay, and the
        // state comparisons then judge what is left.
        ASSERT_TRUE(flow.Press(m, 1.0)->won);
      }
      auto& players = Players();
      const auto reward = stowlark::WinRewardTable::Draw(m.CurrentItemLevelConfig.AwardProb,
                                                         players.Value(PlayerType::CurrentCombo),
                                                         players.Value(PlayerType::CurrentStreak));
      stowlark::WinRewardTable::PayBase(players, reward);
      // The base pay is already in, so only the extra is added: for multiple 2 that is (2 - 1) *
      // 100 = 100 coins.
      if (multiple > 1) Add(PlayerType::Coin, (multiple - 1) * 100);
      m.EndWin();
    };
  };
  auto someTiles = [&] {
    Model().TidyBox[0]->Items() = {Tile(1), Tile(1), Tile(2)};
    Model().Save();
  };
  auto atSmall = [&](int small) {
    return [&, small] {
      Players().Price(PlayerType::CurrentSmallLevel).SetValue(small);
      // The level's configuration is renewed before Init, so that the board is set up for the
      // small level just chosen and not the previous one.
      Model().InitCurrentItemLevelConfig();
      Model().Init();
      someTiles();
    };
  };
  auto nextSmallLevel = [&] { Add(PlayerType::CurrentSmallLevel, 1); };
  auto withAStreak = [&] {
    Players().Price(PlayerType::CurrentStreak).SetValue(4);
    Players().Price(PlayerType::Coin).SetValue(900);
    Model().TidyBox[0]->Items().assign(3, Tile(1));
    Model().Save();
  };
  // Set 1 with its pieces, `finished` of them done, five fragments.
  auto withPieces = [&](int finished) {
    return [&, finished] {
      auto& f = Pieces();
      f.GetFitmentData(1, 4);
      f.Save();
      Players().Price(PlayerType::Decoration).SetValue(5);
      f.SetCurrentFitmentData(1);
      int n = 0;
      // For finished 2 the test holds at n = 0 and n = 1, so the first two pieces in the
      // container's order are done and the others stay as they were.
      for (auto& [id, piece] : f.CurrentFitmentDataBindable)
        if (n++ < finished) piece->State.SetValue(FitmentState::Finished);
      f.SetCurrentFitmentData(1);
    };
  };
  auto buyAPiece = [&] {
    for (auto& [id, piece] : Pieces().CurrentFitmentDataBindable) {
      // Only the first locked piece is bought, for one of the five fragments, leaving 4. If none
      // were locked the change would do nothing, and CheckEveryFault would report that.
      if (piece->State.Value() != FitmentState::Locked) continue;
      piece->State.SetValue(FitmentState::Unlocked);
      Add(PlayerType::Decoration, -1);
      break;
    }
  };
  auto finishTheSet = [&] {
    for (auto& [id, piece] : Pieces().CurrentFitmentDataBindable)
      if (piece->State.Value() != FitmentState::Finished) piece->State.SetValue(FitmentState::Finished);
  };
  auto aFinishedSet = [&] {
    withPieces(3)();
    Sets().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  };
  auto collectTheSet = [&](int times) {
    return [&, times] {
      // The collected flag and the pay belong to one change: the flag alone would lose the reward,
      // the pay alone would let it be collected again. Times 2 gives 200 coins and 4 fragments.
      Sets().Set(1)->FitmentAwardGet.SetValue(true);
      Add(PlayerType::Coin, 100 * times);
      Add(PlayerType::Decoration, 2 * times);
    };
  };
  // Activity 1 open, with its pieces, five fragments.
  auto anOpenActivity = [&](bool finished) {
    return [&, finished] {
      auto* a = Sets().Activity(1);
      // True is what opens the activity here, despite the field's name.
      a->FitmentActivityLocked.SetValue(true);
      if (finished) a->FitmentActivityFinished.SetValue(true);
      Players().Price(PlayerType::Decoration).SetValue(5);
      Pieces().GetFitmentActivityData(1, 4);
      Pieces().SaveActivity();
      Pieces().SetCurrentFitmentActivityData(1);
    };
  };
  auto buyAnActivityPiece = [&] {
    for (auto& [id, piece] : Pieces().CurrentFitmentActivityBuildingBindableData) {
      if (piece->BuildState.Value() != FitmentState::Locked) continue;
      piece->BuildState.SetValue(FitmentState::Unlocked);
      Add(PlayerType::Decoration, -1);
      break;
    }
  };
  auto collectTheActivity = [&](int times) {
    return [&, times] {
      Sets().Activity(1)->FitmentActivityAwardGet.SetValue(true);
      Add(PlayerType::Coin, 200 * times);
      Add(PlayerType::Decoration, 3 * times);
    };
  };
  auto doubledBySetAdvert = [&] {
    Sets().OfferWinDouble(false, 1);
    // The claim has to succeed before anything is paid; if refused, the ASSERT leaves the lambda
    // and neither amount is added.
    ASSERT_TRUE(Sets().ClaimWinDouble());
    Add(PlayerType::Coin, 400);
    Add(PlayerType::Decoration, 4);
  };
  auto doubledByActivityAdvert = [&] {
    Sets().OfferWinDouble(true, 1);
    ASSERT_TRUE(Sets().ClaimWinDouble());
    Add(PlayerType::Coin, 400);
    Add(PlayerType::Decoration, 6);
  };
  auto finishTheActivity = [&] {
    for (auto& [id, piece] : Pieces().CurrentFitmentActivityBuildingBindableData)
      piece->BuildState.SetValue(FitmentState::Finished);
    // The activity's own finished flag is set here by hand, while finishTheSet changes nothing but
    // the pieces.
    Sets().Activity(1)->FitmentActivityFinished.SetValue(true);
  };
  auto onAStreak = [&] {
    // Set before the board is prepared, so the streak of 4 is already there when the winning box
    // is announced.
    Players().Price(PlayerType::CurrentStreak).SetValue(4);
    oneFromTheGoal(1)();
  };
  auto redeem = [&](int code, std::vector<std::pair<PlayerType, int>> lines) {
    return [&, code, lines] {
      for (const auto& [type, amount] : lines) Add(type, amount);
      // Marks the code as used in the same change as its pay, so no restart finds it paid but
      // still open. An unknown code makes at() throw.
      Players().SDKDataBindable.at(code)->SDKState.SetValue(true);
    };
  };
  auto nothing = [] {};
  auto shop = [&](PlayerType prop, int price, int quantity) {
    return [&, prop, price, quantity] {
      Add(PlayerType::Coin, -price);
      Add(prop, quantity);
    };
  };
  auto advertFragments = [&] {
    Add(PlayerType::Decoration, 5);
    stowlark::DailyAdvertLimit::Decoration().AddOne();
  };
  auto advertCoins = [&] {
    Add(PlayerType::Coin, 100);
    // This count is kept in the preferences, apart from the player's coins, so the two could drift
    // apart if they were not saved in one change.
    engine::Preferences::SetInt("PurchaseCount", engine::Preferences::GetInt("PurchaseCount", 0) + 1);
    engine::Preferences::Save();
  };
  auto advertProp = [&](PlayerType prop) {
    return [&, prop] {
      Add(prop, 1);
      Model().Save();
    };
  };
  auto withAPayBox = [&] {
    Model().TidyBox[3]->BoxState.SetValue(stowlark::BoxState::PayToUnLocked);
    Model().Save();
  };
  auto payBoxAdvert = [&] {
    // The opened box belongs to the board and the combo to the player's values, so the advert's
    // effect spans both.
    Model().TidyBox[3]->BoxState.SetValue(stowlark::BoxState::PayUnlocked);
    Model().Save();
    Add(PlayerType::CurrentCombo, 1);
  };
  auto aNewPlayer = [&] { Players().IsNewPlayer.SetValue(true); };
  auto tutorialEnd = [&] {
    Add(PlayerType::Coin, 50);
    Players().IsNewPlayer.SetValue(false);
  };

  const FailedChangeCase cases[] = {
      {"a win of 1-1", oneFromTheGoal(1), win(1)},
      {"a doubled win of 1-1", oneFromTheGoal(1), win(2)},
      {"a win on a streak", onAStreak, win(1)},
      {"level change 1-1 to 1-2", someTiles, nextSmallLevel},
      {"level change 1-9 to 1-10", atSmall(9), nextSmallLevel},
      {"level change 1-10 to 2-1", atSmall(10), nextSmallLevel},
      {"reset", withAStreak, [&] {
         Players().Price(PlayerType::CurrentStreak).SetValue(0);
         Model().Init();
       }},
      {"reset keeping the streak", withAStreak, [&] {
         // Keeping the streak costs 100 of the 900 coins, leaving 800, and the streak of 4 is not
         // touched.
         Add(PlayerType::Coin, -100);
         Model().Init();
       }},
      {"a decoration piece", withPieces(0), buyAPiece},
      {"the last piece of a set", withPieces(2), buyAPiece},
      {"a set's completion", withPieces(2), finishTheSet},
      {"a set's reward", aFinishedSet, collectTheSet(1)},
      {"a set's reward doubled", aFinishedSet, collectTheSet(2)},
      {"a set's reward doubled by an advert", aFinishedSet, doubledBySetAdvert},
      {"an activity piece", anOpenActivity(false), buyAnActivityPiece},
      {"an activity's completion", anOpenActivity(false), finishTheActivity},
      {"an activity's reward", anOpenActivity(true), collectTheActivity(1)},
      {"an activity's reward doubled by an advert", anOpenActivity(true), doubledByActivityAdvert},
      {"an activity's reward doubled", anOpenActivity(true), collectTheActivity(2)},
      {"a redeem code of coins and fragments", nothing, redeem(0, {{PlayerType::Coin, 500}, {PlayerType::Decoration, 10}})},
      {"a redeem code of props", nothing,
       redeem(2, {{PlayerType::Coin, 200}, {PlayerType::BackProp, 1}, {PlayerType::RefreshProp, 1}})},
      {"the shop: a back prop", nothing, shop(PlayerType::BackProp, 100, 1)},
      {"the shop: refresh props", nothing, shop(PlayerType::RefreshProp, 300, 3)},
      {"an advert's fragments", nothing, advertFragments},
      {"an advert's coins", nothing, advertCoins},
      {"an advert's back prop during play", someTiles, advertProp(PlayerType::BackProp)},
      {"an advert's pay box", withAPayBox, payBoxAdvert},
      {"the tutorial's end", aNewPlayer, tutorialEnd},
  };
  for (const auto& c : cases) CheckEveryFault(c);
  // Of the 28 cases at most four may change a single file; the rest must show that several files
  // move together.
  EXPECT_GE(multiFile_, 24) << "changes of several files tried";
}

// A journal left by a commit whose renames failed is finished by the next
// change before it writes, and by the next start when no change came: an
// older text never overwrites a newer one.
TEST_F(IoErrors, AChangeLeftHalfRenamedIsFinishedBeforeANewerWriteAndAtTheNextStart) {
  const fs::path a = dataDir_ / "a.json", b = dataDir_ / "b.json";
  ASSERT_TRUE(FileSystem::WriteFileAtomic(a, "a0"));
  ASSERT_TRUE(FileSystem::WriteFileAtomic(b, "b0"));
  struct Case {
    const char* what;
    std::function<void()> then;
    const char* a;
    const char* b;
  } cases[] = {
      {"a restart", [&] { FileSystem::ForgetRecoveredFolders(); }, "a1", "b1"},
      {"a direct write of a", [&] { EXPECT_TRUE(FileSystem::WriteFileAtomic(a, "a2")); }, "a2", "b1"},
      {"a change of b alone", [&] {
         FileSystem::Change c;
         FileSystem::WriteFileAtomic(b, "b2");
       }, "a1", "b2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files go back to their old texts, so that no case builds on the result of the one
    // before.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(a, "a0"));
    ASSERT_TRUE(FileSystem::WriteFileAtomic(b, "b0"));
    // Past the commit point: the journal is written, every rename fails.
    int renames = 0;  // lives until the writer has made the change
    {
      // Only renames are counted, as && stops at other steps. The first passes and puts the
      // journal in place; from the second on they fail, so neither a nor b gets its new text on
      // disk.
      FileSystem::SetFaultHook([&](FileSystem::Step s) { return s == FileSystem::Step::Rename && ++renames > 1 ? EIO : 0; });
      FileSystem::Change change;
      FileSystem::WriteFileAtomic(a, "a1");
      FileSystem::WriteFileAtomic(b, "b1");
    }
    FileSystem::SetFaultHook(nullptr);
    // Proves that the fault fell after the commit point; without the journal the cases below would
    // test something else.
    ASSERT_TRUE(fs::exists(dataDir_ / ".change-journal"));
    // The game reads what it committed meanwhile.
    EXPECT_EQ(FileSystem::ReadFile(a).value_or(""), "a1");
    EXPECT_EQ(FileSystem::ReadFile(b).value_or(""), "b1");
    c.then();
    // Acts out the next start: the process forgets the folder, then the clean-up finishes a
    // journal that is still there. After the direct write of a, a journal replayed too late would
    // show here as a1 in place of a2.
    FileSystem::ForgetRecoveredFolders();
    FileSystem::RemoveStaleTemporaries(dataDir_);
    EXPECT_EQ(FileSystem::ReadFile(a).value_or(""), c.a);
    EXPECT_EQ(FileSystem::ReadFile(b).value_or(""), c.b);
    EXPECT_FALSE(fs::exists(dataDir_ / ".change-journal"));
  }
}

// A change that failed before its commit point (disk full) is kept and
// written with the next change; a file written directly meanwhile keeps
// its newer text.
TEST_F(IoErrors, AChangeThatFailedIsWrittenWithTheNextOneAndNeverOverANewerWrite) {
  const fs::path a = dataDir_ / "a.json", b = dataDir_ / "b.json", c = dataDir_ / "c.json";
  struct Case {
    const char* what;
    std::function<void()> then;
    std::string a, b, c;
  } cases[] = {
      {"the next change", [&] {
         FileSystem::Change next;
         FileSystem::WriteFileAtomic(c, "c1");
       }, "a1", "b1", "c1"},
      {"a direct write, then the next change", [&] {
         // The waiting change still holds a1 for this file. The next change must bring in b1 but
         // leave a2 alone.
         EXPECT_TRUE(FileSystem::WriteFileAtomic(a, "a2"));
         FileSystem::Change next;
         FileSystem::WriteFileAtomic(c, "c1");
       }, "a2", "b1", "c1"},
      {"a flush", [&] { EXPECT_TRUE(FileSystem::FinishPending()); }, "a1", "b1", "c0"},
      {"a restart (lost, as by a kill)", [&] { FileSystem::ForgetRecoveredFolders(); }, "a0", "b0", "c0"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (const auto& [file, text] : {std::pair{a, "a0"}, {b, "b0"}, {c, "c0"}}) ASSERT_TRUE(FileSystem::WriteFileAtomic(file, text));
    // Each write fails, so not even the journal reaches the disk and the change stays in memory
    // only.
    FileSystem::SetFaultHook([](FileSystem::Step s) { return s == FileSystem::Step::Write ? ENOSPC : 0; });
    {
      FileSystem::Change change;
      FileSystem::WriteFileAtomic(a, "a1");
      FileSystem::WriteFileAtomic(b, "b1");
    }
    FileSystem::SetFaultHook(nullptr);
    // Committed, so what this process reads until it is written (or lost
    // with the process), while the disk still holds the old text.
    EXPECT_EQ(FileSystem::ReadFile(a).value_or(""), "a1");
    EXPECT_EQ(FileSystem::ReadFile(b).value_or(""), "b1");
    // Read through a plain stream, because FileSystem::ReadFile would answer with the waiting text
    // instead of what is on disk.
    EXPECT_EQ((std::stringstream() << std::ifstream(a).rdbuf()).str(), "a0");
    k.then();
    // Drops whatever is still only in memory, so the reads below show what the step really brought
    // to the disk.
    FileSystem::ForgetRecoveredFolders();
    EXPECT_EQ(FileSystem::ReadFile(a).value_or(""), k.a);
    EXPECT_EQ(FileSystem::ReadFile(b).value_or(""), k.b);
    EXPECT_EQ(FileSystem::ReadFile(c).value_or(""), k.c);
  }
}

}  // namespace
}  // namespace reliability
