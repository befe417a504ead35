#pragma once
// Shared by FileSystem.cpp and FileSystemChange.cpp only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// A failed rename removes the temporary of a lone write; a journal's stays.
enum class OnFailure { RemoveTemporary, KeepTemporary };
bool ReplaceWithTemporary(const std::filesystem::path& temp, const std::filesystem::path& path,
                          FileSystem::KeepPrevious keep, OnFailure onFailure);
// Both, without staging.
bool WriteDirect(const std::filesystem::path& path, std::string_view bytes, FileSystem::KeepPrevious keep);
// fsync, counted for SyncsOnThisThread/SyncsOnAllThreads.
int Sync(int fd);
// Calls the step hook.
void Stepped(const char* step, const std::filesystem::path& file);
// Remembers the errno of a failed step for the failure listener.
void NoteError(int err);
// The temporary that holds a file's committed text while a journal that
// could not be finished waits (nullptr: none).
std::optional<std::filesystem::path> PendingTemporary(const std::filesystem::path& path);
// Whether the file is a temporary named by a journal still waiting.
bool IsPendingTemporary(const std::filesystem::path& path);
// Whether a journal of the folder is still waiting to be finished (tried
// once more first): a write made now would be overwritten by its replay.
bool JournalWaits(const std::filesystem::path& dir);
// Keeps a write that could not be made to be made with the next change.
void Retain(const std::filesystem::path& path, std::string_view bytes, FileSystem::KeepPrevious keep);
// Tells the failure listener about the first failure after a success (on
// the writer thread: at the next DeliverReports of another thread).
void ReportOutcome(bool ok, const std::string& error);
// Calls the failure listener with what the writer thread reported since.
void DeliverReports();
// Drops what was kept for the next change of the file (written now instead).
void ForgetRetained(const std::filesystem::path& path);

// Committed texts the writer has not put on disk yet (FileSystemUnwritten):
// a change handed over gets the next number; its texts are read instead of
// the disk's until every change up to its number is written.
unsigned long long AddUnwritten(const std::vector<std::pair<std::filesystem::path, std::string>>& files);
unsigned long long LastHandedOver();
std::optional<std::string> UnwrittenText(const std::filesystem::path& path);
void SettleUnwritten(unsigned long long upTo);
void ForgetUnwritten(const std::filesystem::path& path);
void ForgetAllUnwritten();

}  // namespace engine::fsinternal
