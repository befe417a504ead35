#pragma once
// The data folder as the reliability tests compare it: the saves a restarted
// game finds, and copies of the folder to go back to.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/EncryptionHelper.h"
#include "engine/platform/FileSystem.h"

namespace reliabilitytest {

// Save name → its records.
using Saves = std::map<std::string, std::string>;

// The saves of `dir` as a restarted game finds them: a waiting journal is
// replayed or cleared first, as at every start, and nothing of a change may
// be left behind. Each save's records are taken without the number of the
// change that wrote them (a rerun of the same steps numbers its changes on).
inline Saves SavedState(const std::filesystem::path& dir) {
  engine::FileSystem::ForgetRecoveredFolders();
  engine::FileSystem::RemoveStaleTemporaries(dir);
  Saves state;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << "left behind: " << name;
    EXPECT_EQ(name.find(".change-journal"), std::string::npos) << "left behind: " << name;
    if (name.ends_with(".prev")) continue;  // older copies, not the state
    const auto text = engine::FileSystem::ReadFile(e.path()).value_or("");
    const auto plain = stowlark::EncryptionHelper::Decrypt(text).value_or(text);
    const auto saved = nlohmann::ordered_json::parse(plain, nullptr, false);
    state[name] = saved.is_object() && saved.contains("data") ? saved["data"].dump() : plain;
  }
  return state;
}

// Copies `dir` to `to` (replacing it), once the writes handed over are made.
inline void SnapshotFolder(const std::filesystem::path& dir, const std::filesystem::path& to) {
  engine::FileSystem::WaitForWrites();
  std::filesystem::remove_all(to);
  std::filesystem::copy(dir, to);
}

// Makes `dir` hold exactly what `from` holds (the writer idle first).
inline void RestoreFolder(const std::filesystem::path& dir, const std::filesystem::path& from) {
  engine::FileSystem::WaitForWrites();
  for (auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
  for (auto& e : std::filesystem::directory_iterator(from)) std::filesystem::copy(e.path(), dir / e.path().filename());
}

}  // namespace reliabilitytest
