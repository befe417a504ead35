#pragma once
// Shared by FileSystem.cpp and FileSystemChange.cpp only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"

namespace engine::fsinternal {

// Stages the write when a change is open on this thread (true), else false.
bool Stage(const std::filesystem::path& path, std::string_view bytes, FileSystem::KeepPrevious keep);
// The staged text of the file in this thread's open change, or nullptr.
const std::string* StagedText(const std::filesystem::path& path);
// Replays a journal left in the folder, once per process.
void EnsureRecovered(const std::filesystem::path& dir);

// The steps of a write: a fsynced temporary beside the target (nothing,
// logged, on failure), its rename over the target with the folder fsynced.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& path, std::string_view bytes);
bool ReplaceWithTemporary(const std::filesystem::path& temp, const std::filesystem::path& path,
                          FileSystem::KeepPrevious keep);
// Both, without staging.
bool WriteDirect(const std::filesystem::path& path, std::string_view bytes, FileSystem::KeepPrevious keep);
// Calls the step hook.
void Stepped(const char* step, const std::filesystem::path& file);
// Tells the failure listener about the first failure after a success.
void ReportOutcome(bool ok, const std::string& error);

}  // namespace engine::fsinternal
