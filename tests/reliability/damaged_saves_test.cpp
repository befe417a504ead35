// One save file damaged after a change of several files (a reward, a code,
// a piece, a win): the restart restores a set of files that belong
// together, so nothing is paid twice and nothing paid is lost.
#include <gtest/gtest.h>

#include <functional>
#include <fstream>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/StorageSystem.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/LevelUpWatcher.h"
#include "puzzle/PuzzleFixture.h"
#include "puzzle/WinReward.h"

namespace reliability {
namespace {

using engine::FileSystem;
using stowlark::FitmentLevelState;
using stowlark::FitmentState;
using stowlark::Json;
using stowlark::PlayerType;
namespace fs = std::filesystem;

// One way to spoil a save on disk. `apply` gets the full path of a single file in the data folder
// and changes only that file, so its neighbours keep the state the change left.
struct Damage {
  const char* what;
  std::function<void(const fs::path&)> apply;
};

// The records of a save, rewritten as the game would write them.
void Rewrite(const fs::path& file, const std::function<void(Json&)>& edit) {
  const auto text = FileSystem::ReadFile(file).value();
  Json saved = Json::parse(stowlark::EncryptionHelper::Decrypt(text).value());
  // A save is either an object with its records under "data" or the bare records themselves.
  // `edit` works on a reference into `saved`, so its changes are in the dump written next.
  edit(saved.is_object() ? saved["data"] : saved);
  // Encrypted again, so the file still decrypts and parses, and only its content is wrong.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << stowlark::EncryptionHelper::Encrypt(saved.dump());
}

// The damages run from bytes that no longer decode, over empty and missing files, to a well-formed
// save that lacks a record.
const Damage kDamages[] = {
    {"a flipped byte", [](const fs::path& f) {
       auto text = FileSystem::ReadFile(f).value();
       // XOR with a non-zero mask always alters the byte, and the length of the file stays the
       // same.
       text[text.size() / 2] ^= 0x55;
       std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
     }},
    {"cut in half", [](const fs::path& f) {
       const auto text = FileSystem::ReadFile(f).value();
       std::ofstream(f, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
     }},
    {"emptied to []", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "[]"; }},
    {"an empty file", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
    {"deleted", [](const fs::path& f) { fs::remove(f); }},
    {"its first record lost", [](const fs::path& f) { Rewrite(f, [](Json& records) {
         // Erasing by index needs a record to be there, so an empty list is left as it is.
         if (!records.empty()) records.erase(0);
       }); }},
};

// One change to try. The functions look their systems up at each call, because the game is
// restarted between `prepare`, `change` and the calls of `state`. `state` puts everything the
// change touches into one string, so a mix of old and new files equals neither reference string.
struct ChangeCase {
  const char* what;
  std::function<void()> prepare;
  std::function<void()> change;  // inside one FileSystem::Change
  std::function<std::string()> state;  // what the change touches, as the game shows it
};

class DamagedSaves : public puzzletest::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    stowlark::FitmentLevelDataSystem::Install();
  }
  void TearDown() override {
    engine::Log::SetSink(nullptr);
    stowlark::Stowlark::SetFactory<stowlark::FitmentDataSystem>(nullptr);
    stowlark::Stowlark::SetFactory<stowlark::FitmentLevelDataSystem>(nullptr);
    PuzzleFixture::TearDown();
  }
  // Gives each case its own empty start, so no save of an earlier case is left, then puts the
  // packaged tables over the fixture's.
  void Fresh() {
    NewFolders();
    for (auto& e : fs::directory_iterator(packagedDir_ / "tables"))
      fs::copy_file(e.path(), assets_ / "tables" / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  stowlark::StoragePlaySystem& Start() {
    // All restarts here share one process, so what FileSystem remembers of recovered folders is
    // dropped first; otherwise a folder put back by the test could pass as already handled.
    FileSystem::ForgetRecoveredFolders();
    return Restart();
  }
  // The save files a change rewrote.
  std::vector<std::string> Written(const std::map<std::string, std::string>& before) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dataDir_)) {
      const std::string name = e.path().filename().string();
      if (!name.ends_with(".json") || name == "prefs.json") continue;
      const auto text = FileSystem::ReadFile(e.path()).value_or("");
      // A file counts as written when it is new or its text differs from the snapshot taken by
      // Files(). One that has vanished since is not listed.
      if (!before.count(name) || before.at(name) != text) names.push_back(name);
    }
    return names;
  }
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (auto& e : fs::directory_iterator(dataDir_)) files[e.path().filename().string()] = FileSystem::ReadFile(e.path()).value_or("");
    return files;
  }
  stowlark::FitmentDataSystem& Pieces() { return stowlark::Stowlark::Interface().GetSystem<stowlark::FitmentDataSystem>(); }
  stowlark::FitmentLevelDataSystem& Sets() {
    return stowlark::Stowlark::Interface().GetSystem<stowlark::FitmentLevelDataSystem>();
  }
  int Coins() { return Players().Value(PlayerType::Coin); }
  // Tile counts per box, not kinds: a box of ten and an empty one give "10 0 ".
  std::string BoardText() {
    std::string text;
    for (const auto& b : Model().TidyBox) text += std::to_string(b->Count()) + " ";
    return text;
  }
};

TEST_F(DamagedSaves, OneDamagedFileAfterAChangeNeverPaysItTwiceNorLosesIt) {
  // Declared outside the cases because the win's `change` creates it and its lambda holds it by
  // reference.
  std::unique_ptr<stowlark::LevelUpWatcher> watcher;
  const ChangeCase cases[] = {
      {"a set's reward",
       [&] {
         auto& f = Pieces();
         f.GetFitmentData(1, 4);
         f.Save();
         Sets().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
         Players().Price(PlayerType::Coin).SetValue(700);
       },
       [&] {
         // 700 coins become 800 together with the taken mark. "Not taken" with 800 would let the
         // reward be paid again, and "taken" with 700 would have lost it.
         Sets().Set(1)->FitmentAwardGet.SetValue(true);
         Players().Add(PlayerType::Coin, 100);
       },
       [&] {
         return std::string(FitmentLevelStateName(Sets().Set(1)->FitmentLevelLocked.Value())) +
                (Sets().Set(1)->FitmentAwardGet.Value() ? " taken, " : " not taken, ") + std::to_string(Coins()) + " coins";
       }},
      {"a redeem code",
       [&] { Players().Price(PlayerType::Coin).SetValue(900); },
       [&] {
         // 900 coins become 1400 as the code turns used; "unused" with 1400 or "used" with 900 is
         // a mixed state.
         Players().Add(PlayerType::Coin, 500);
         Players().SDKDataBindable.at(0)->SDKState.SetValue(true);
       },
       [&] {
         return std::string(Players().SDKDataBindable.at(0)->SDKState.Value() ? "used, " : "unused, ") +
                std::to_string(Coins()) + " coins";
       }},
      {"a decoration piece",
       [&] {
         auto& f = Pieces();
         f.GetFitmentData(1, 4);
         f.Save();
         Players().Price(PlayerType::Decoration).SetValue(5);
       },
       [&] {
         // The set is chosen first, since the next line takes the first piece of the current set.
         Pieces().SetCurrentFitmentData(1);
         Pieces().CurrentFitmentDataBindable.begin()->second->State.SetValue(FitmentState::Unlocked);
         Players().Add(PlayerType::Decoration, -1);
       },
       [&] {
         std::string pieces;
         for (const auto& r : Pieces().FitmentData) pieces += std::to_string(r.FitmentID) + ":" + std::to_string(r.State) + " ";
         return pieces + std::to_string(Players().Value(PlayerType::Decoration)) + " fragments";
       }},
      {"a win",
       [&] {
         Players().Price(PlayerType::Coin).SetValue(600);
         auto& m = Model();
         m.TidyBox[0]->Items().assign(10, Tile(2));
         m.CurrentMaxItemIDNumber.SetValue(2);
         m.Save();
       },
       [&] {
         auto& m = Model();
         watcher = std::make_unique<stowlark::LevelUpWatcher>(m);
         // The tiles were placed before this watcher existed, so the box notifies by hand to show
         // it the board.
         m.TidyBox[0]->StorageItems.Notify();
         {
           FileSystem::Change done;
           stowlark::DoneFlow flow;
           ASSERT_TRUE(flow.Press(m, 1.0)->won);
         }
         Players().Add(PlayerType::Coin, 100);
         m.EndWin();
         // The watcher was built on this model, so it goes before the next restart.
         watcher.reset();
       },
       [&] {
         return BoardText() + std::to_string(Coins()) + " coins, small level " +
                std::to_string(Players().Value(PlayerType::CurrentSmallLevel));
       }},
  };
  int tried = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Start();
    c.prepare();
    const auto before = Files();
    const fs::path beforeDir = data_.Path() / "before", changed = data_.Path() / "changed";
    // The copy of the case before is removed, as fs::copy refuses to overwrite existing files.
    fs::remove_all(beforeDir);
    fs::copy(dataDir_, beforeDir);
    {
      // The scope must end before the wait below, so that the change is closed and handed to the
      // writer.
      FileSystem::Change tap;
      c.change();
    }
    FileSystem::WaitForWrites();  // the change on disk, to copy the folder
    const auto files = Written(before);
    ASSERT_GE(files.size(), 2u) << "not a change of several files";
    fs::remove_all(changed);
    fs::copy(dataDir_, changed);
    // Only swaps the contents of the data folder; a Start() must follow before the game sees them.
    auto startOn = [&](const fs::path& from) {
      for (auto& e : fs::directory_iterator(dataDir_)) fs::remove_all(e.path());
      for (auto& e : fs::directory_iterator(from)) fs::copy(e.path(), dataDir_ / e.path().filename());
    };
    // Both reference strings are read after a restart, just as the damaged runs are, so that like
    // is compared with like.
    startOn(beforeDir);
    Start();
    const std::string beforeState = c.state();
    startOn(changed);
    Start();
    const std::string afterState = c.state();
    // Equal strings would let the check below pass without telling before from after.
    ASSERT_NE(beforeState, afterState);
    for (const auto& file : files) {
      for (const auto& damage : kDamages) {
        SCOPED_TRACE(file + " " + damage.what);
        // Each damage begins from the intact changed folder, so damages never add up. A change of
        // two files gives 2 x 6 = 12 tries.
        startOn(changed);
        damage.apply(dataDir_ / file);
        Start();
        const std::string state = c.state();
        EXPECT_TRUE(state == beforeState || state == afterState)
            << "paid twice or lost: " << state << "\n  before: " << beforeState << "\n  after:  " << afterState;
        // And it stays so: the next start finds the same.
        Start();
        EXPECT_EQ(c.state(), state);
        ++tried;
      }
    }
  }
  std::printf("%d damaged files tried\n", tried);
}

// The player is told which saves came back from their last good copies.
TEST_F(DamagedSaves, ARestoredSaveIsNamedForThePlayerOnce) {
  Fresh();
  Start();
  Players().Price(PlayerType::Coin).SetValue(600);
  // The second save leaves 600 as the previous good state, which is what the damaged file must
  // come back to.
  Players().Price(PlayerType::Coin).SetValue(700);
  // Empties the list of names, so that what is taken later comes from the damage below.
  stowlark::StorageSystem::TakeRestoredSaves();
  std::ofstream(dataDir_ / "PlayerData.json", std::ios::trunc) << "[]";
  Start();
  EXPECT_EQ(Coins(), 600);
  EXPECT_EQ(stowlark::StorageSystem::TakeRestoredSaves(), std::vector<std::string>{"PlayerData"});
  EXPECT_TRUE(stowlark::StorageSystem::TakeRestoredSaves().empty());
  // A further start finds the restored save in order: still 600 coins, and no name reported again.
  Start();
  EXPECT_EQ(Coins(), 600);
  EXPECT_TRUE(stowlark::StorageSystem::TakeRestoredSaves().empty());
}

}  // namespace
}  // namespace reliability
