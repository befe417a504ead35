#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/EncryptionHelper.h"
#include "core/Stowlark.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "puzzle/PuzzleSystems.h"
#include "puzzle/StoragePlaySystem.h"
#include "support/TempDataDir.h"
#include "BoardKinds.h"

// Rows are written with designated initializers that name only the fields a
// case cares about; the rest keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace puzzletest {

using stowlark::Json;

// One row of a small-level fixture table.
struct Row {
  int level = 1;
  int small = 1;
  int itemNumber = 9;
  int boxes = 4;
  int pay = 0;
  int unlock = 4;
  int currentMax = 3;
  std::vector<int> targets = {0, 0, 0, 0, 9};  // Target1..Target4, TargetFinish
  std::string effects;
};

inline Json RowJson(const Row& r) {
  const std::string stem = "item" + std::to_string(r.level) + "_" + std::to_string(r.small) + "_";
  return Json{{"LevelId", r.level},
              {"SmallLevelId", r.small},
              {"ItemImgAddress", stem},
              {"ItemNumber", r.itemNumber},
              {"ItemMaxAddress", stem + "max"},
              {"BoxNumber", r.boxes},
              {"PayBoxNumber", r.pay},
              {"UnLockBoxNumber", r.unlock},
              {"CurrentMaxNumber", r.currentMax},
              {"Target1", r.targets.at(0)},
              {"Target2", r.targets.at(1)},
              {"Target3", r.targets.at(2)},
              {"Target4", r.targets.at(3)},
              {"TargetFinish", r.targets.at(4)},
              {"AwardProb", 10},
              {"SpecialEffects", r.effects}};
}

using stowlark::Join;
using stowlark::Kinds;
using stowlark::KindsOf;
using stowlark::Repeat;

// A fresh data folder and a private assets folder (the packaged tables, with
// the small-level table and the level table written by the test), a fresh
// architecture with the puzzle systems, and helpers to lay out a board.
class PuzzleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Random::Seed(12345);
    stowlark::InstallPuzzleSystems();
    packagedDir_ = engine::Paths::AssetsDir();
    NewFolders();
  }

  void TearDown() override {
    engine::FileSystem::SetFaultHook(nullptr);
    stowlark::Stowlark::ResetForTests();
    engine::Paths::SetAssetsDir(packagedDir_);
    engine::Log::SetEcho(true);
  }

  // Fresh assets and save folders (a table of start-ups runs it per case).
  void NewFolders() {
    stowlark::Stowlark::ResetForTests();
    const auto root = data_.Path() / std::to_string(run_++);
    assets_ = root / "assets";
    std::filesystem::create_directories(assets_ / "tables");
    for (auto& e : std::filesystem::directory_iterator(packagedDir_ / "tables"))
      std::filesystem::copy_file(e.path(), assets_ / "tables" / e.path().filename());
    engine::Paths::SetAssetsDir(assets_);
    dataDir_ = root / "save";
    std::filesystem::create_directories(dataDir_);
    engine::Paths::SetDataDir(dataDir_);
    engine::Preferences::Reload();
    Levels(3);
  }

  void WriteTable(const std::string& name, const std::string& json) {
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(assets_ / "tables" / (name + ".json"), json));
  }

  void Rows(const std::vector<Row>& rows) {
    Json table = Json::array();
    for (const auto& r : rows) table.push_back(RowJson(r));
    WriteTable("StorageItemLevelConfig", table.dump());
  }

  // A level table of n levels.
  void Levels(int n) {
    Json rows = Json::array();
    for (int i = 1; i <= n; ++i)
      rows.push_back({{"LevelID", i}, {"LevelName", "L" + std::to_string(i)}, {"StumblingBlockAddress", "block"}});
    WriteTable("LevelConfig", rows.dump());
  }

  // The player's starting position, through the packaged slot table.
  void StartAt(int level, int small) {
    auto text = engine::FileSystem::ReadFile(assets_ / "tables" / "PlayerData.json");
    ASSERT_TRUE(text);
    Json slots = Json::parse(*text);
    for (auto& s : slots) {
      if (s["PlayerDataType"] == 4) s["PlayerPrice"] = level;
      if (s["PlayerDataType"] == 5) s["PlayerPrice"] = small;
    }
    WriteTable("PlayerData", slots.dump());
  }

  stowlark::StoragePlaySystem& Model() { return stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>(); }
  stowlark::PlayerDataSystem& Players() { return stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>(); }

  // Restarts the architecture on the same folders (a new process).
  // Its writes are on disk when it returns, for tests that look there.
  stowlark::StoragePlaySystem& Restart() {
    stowlark::Stowlark::ResetForTests();
    engine::Preferences::Reload();
    auto& model = Model();
    engine::FileSystem::WaitForWrites();
    return model;
  }

  // A tile of the current small level's kind `kind` (negative: face down).
  stowlark::StorageItemConfig Tile(int kind) {
    auto& m = Model();
    const int id = kind < 0 ? -kind : kind;
    stowlark::StorageItemConfig tile;
    for (const auto& k : m.CurrentStorageItemConfigs)
      if (k.ItemID == id) tile = k.TileCopy();
    tile.ItemID = id;
    tile.ItemState = kind < 0 ? stowlark::ItemState::Barrier : stowlark::ItemState::Normal;
    return tile;
  }

  // Lays the tiles into the live boxes (in place, without notifying).
  void Lay(const std::vector<Kinds>& boxes) {
    auto& m = Model();
    for (size_t i = 0; i < boxes.size() && i < m.TidyBox.size(); ++i) {
      auto& items = m.TidyBox[i]->Items();
      items.clear();
      for (int k : boxes[i]) items.push_back(Tile(k));
    }
  }

  Kinds BoxKinds(int i) { return KindsOf(Model().TidyBox.at(i)->Items()); }
  stowlark::BoxState State(int i) { return Model().TidyBox.at(i)->BoxState.Value(); }
  void SetState(int i, stowlark::BoxState s) { Model().TidyBox.at(i)->BoxState.SetValue(s); }

  // The "TidyBox" save file as plain JSON.
  Json SavedBoard() {
    auto text = engine::FileSystem::ReadFile(dataDir_ / "TidyBox.json");
    if (!text) return Json();
    auto plain = stowlark::EncryptionHelper::Decrypt(*text);
    if (!plain) return Json();
    // The records inside the save's change stamp.
    Json saved = Json::parse(*plain);
    return saved.is_object() && saved.contains("data") ? saved["data"] : saved;
  }
  void WriteSavedBoard(const Json& board) {
    auto cipher = stowlark::EncryptionHelper::Encrypt(board.dump());
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(dataDir_ / "TidyBox.json", cipher));
  }

  testsupport::TempDataDir data_;
  std::filesystem::path assets_, dataDir_, packagedDir_;
  int run_ = 0;
};

}  // namespace puzzletest
