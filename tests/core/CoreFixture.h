#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <ostream>
#include <string>

#include "core/EncryptionHelper.h"
#include <nlohmann/json.hpp>

#include "core/JsonRecord.h"
#include "core/Stowlark.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "support/TempDataDir.h"

// A fresh data folder, a private copy of the packaged tables (which a test
// may replace), a fresh architecture and a count of file writes by name.
class CoreFixture : public ::testing::Test {
 protected:
  // May run several times in one test (a table of start-ups): each run gets
  // fresh folders.
  void SetUp() override {
    engine::Log::SetEcho(false);
    if (packagedDir_.empty()) packagedDir_ = engine::Paths::AssetsDir();
    const auto packaged = packagedDir_;
    const auto root = data_.Path() / std::to_string(run_++);
    assets_ = root / "assets";
    std::filesystem::create_directories(assets_ / "tables");
    for (auto& e : std::filesystem::directory_iterator(packaged / "tables"))
      std::filesystem::copy_file(e.path(), assets_ / "tables" / e.path().filename());
    engine::Paths::SetAssetsDir(assets_);
    data_dir_ = root / "save";
    std::filesystem::create_directories(data_dir_);
    engine::Paths::SetDataDir(data_dir_);
    engine::Preferences::Reload();
    stowlark::Stowlark::ResetForTests();
    engine::FileSystem::SetFaultHook([this](engine::FileSystem::Step s) {
      if (s == engine::FileSystem::Step::Open) ++writes_;
      return 0;
    });
  }
  void TearDown() override {
    engine::FileSystem::SetFaultHook(nullptr);
    stowlark::Stowlark::ResetForTests();
    engine::Paths::SetAssetsDir(packagedDir_);
    engine::Log::SetEcho(true);
  }

  void WriteTable(const std::string& name, const std::string& json) {
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(assets_ / "tables" / (name + ".json"), json));
  }
  void WriteSave(const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(data_dir_ / (name + ".json"), text));
  }
  std::string ReadSavePlain(const std::string& name) {
    auto text = engine::FileSystem::ReadFile(data_dir_ / (name + ".json"));
    if (!text) return "";
    const auto plain = stowlark::EncryptionHelper::Decrypt(*text).value_or("");
    // The records inside the save's change stamp.
    const auto saved = stowlark::Json::parse(plain, nullptr, false);
    return saved.is_object() && saved.contains("data") ? saved["data"].dump() : plain;
  }
  bool SaveExists(const std::string& name) { return std::filesystem::exists(data_dir_ / (name + ".json")); }

  // Restarts the process's architecture on the same data folder.
  // Its writes are on disk when it returns, for tests that look there.
  stowlark::Stowlark& Restart() {
    stowlark::Stowlark::ResetForTests();
    engine::Preferences::Reload();
    auto& game = stowlark::Stowlark::Interface();
    engine::FileSystem::WaitForWrites();
    return game;
  }

  testsupport::TempDataDir data_;
  std::filesystem::path assets_, data_dir_, packagedDir_;
  // Files the writer opened; read and set once the writes handed over are
  // done, so that a count covers exactly the saves made before it.
  struct WriteCount {
    std::atomic<int> opened{0};
    operator int() const {
      engine::FileSystem::WaitForWrites();
      return opened;
    }
    WriteCount& operator=(int n) {
      engine::FileSystem::WaitForWrites();
      opened = n;
      return *this;
    }
    void operator++() { ++opened; }
    friend std::ostream& operator<<(std::ostream& out, const WriteCount& w) { return out << int(w); }
  };
  WriteCount writes_;
  int run_ = 0;
};
