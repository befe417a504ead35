// Changes of several files as one: staging, the journal, its replay.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/FileSystemInternal.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kJournal = ".change-journal";

struct Staged {
  std::filesystem::path path;
  std::string bytes;
  FileSystem::KeepPrevious keep = FileSystem::KeepPrevious::No;
};

// Per thread: a worker's writes never join the main thread's change.
thread_local int depth = 0;
thread_local std::vector<Staged> staged;
// Files of a change that failed: written again with the next change that
// writes anything (its newer texts win), as a failed save is retried by the
// next save; never each frame.
thread_local std::vector<Staged> retained;

std::mutex& RecoveredMutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& Recovered() {
  static std::set<std::string> dirs;
  return dirs;
}

void SyncDir(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Renames the journal's temporaries that are still there over their targets.
void Replay(const std::filesystem::path& dir, const nlohmann::json& journal) {
  for (const auto& entry : journal.at("files")) {
    const auto temp = dir / entry.at("temp").get<std::string>();
    const auto target = dir / entry.at("target").get<std::string>();
    if (!FileSystem::IsRegularFile(temp)) continue;  // renamed before the stop
    const auto keep = entry.value("keep", false) ? FileSystem::KeepPrevious::Yes : FileSystem::KeepPrevious::No;
    fsinternal::ReplaceWithTemporary(temp, target, keep);
  }
}

// Commits the staged files of one folder; false (logged) when it failed.
bool CommitFolder(const std::filesystem::path& dir, const std::vector<const Staged*>& files) {
  // A journal of this process's own change whose renames failed: finish it
  // before a new journal takes its name.
  if (FileSystem::IsRegularFile(dir / kJournal)) FileSystem::RecoverChanges(dir);
  if (files.size() == 1)
    return fsinternal::WriteDirect(files[0]->path, files[0]->bytes, files[0]->keep);
  std::vector<std::filesystem::path> temps;
  auto abandon = [&] {
    for (const auto& t : temps) ::unlink(t.c_str());
    return false;
  };
  nlohmann::json journal = {{"files", nlohmann::json::array()}};
  for (const Staged* f : files) {
    auto temp = fsinternal::WriteTemporary(f->path, f->bytes);
    if (!temp) return abandon();
    temps.push_back(*temp);
    journal["files"].push_back({{"temp", temp->filename().string()},
                                {"target", f->path.filename().string()},
                                {"keep", f->keep == FileSystem::KeepPrevious::Yes}});
  }
  // The commit point: once the journal is whole on disk, the change happens.
  if (!fsinternal::WriteDirect(dir / kJournal, journal.dump(), FileSystem::KeepPrevious::No)) return abandon();
  bool renamed = true;
  for (size_t i = 0; i < files.size(); ++i)
    renamed = fsinternal::ReplaceWithTemporary(temps[i], files[i]->path, files[i]->keep) && renamed;
  SyncDir(dir);
  // A rename that failed is retried from the journal at the next start.
  if (!renamed) return false;
  ::unlink((dir / kJournal).c_str());
  SyncDir(dir);
  fsinternal::Stepped("journal removed", dir / kJournal);
  return true;
}

void CommitStaged() {
  if (staged.empty()) return;
  std::vector<Staged> all = std::move(retained);
  retained.clear();
  for (auto& s : staged) {
    auto it = std::find_if(all.begin(), all.end(), [&](const Staged& r) { return r.path == s.path; });
    if (it != all.end()) *it = std::move(s);
    else all.push_back(std::move(s));
  }
  staged.clear();
  std::vector<std::filesystem::path> dirs;
  for (const auto& f : all)
    if (std::find(dirs.begin(), dirs.end(), f.path.parent_path()) == dirs.end()) dirs.push_back(f.path.parent_path());
  bool ok = true;
  for (const auto& dir : dirs) {
    std::vector<const Staged*> files;
    for (const auto& f : all)
      if (f.path.parent_path() == dir) files.push_back(&f);
    ok = CommitFolder(dir, files) && ok;
  }
  if (ok) {
    fsinternal::ReportOutcome(true, "");
    return;
  }
  fsinternal::ReportOutcome(false, "a change of " + std::to_string(all.size()) + " files could not be saved");
  retained = std::move(all);
}

}  // namespace

namespace fsinternal {

bool Stage(const std::filesystem::path& path, std::string_view bytes, FileSystem::KeepPrevious keep) {
  if (depth == 0) {
    // Written now: an older retained text must not overwrite it later.
    std::erase_if(retained, [&](const Staged& r) { return r.path == path; });
    return false;
  }
  for (auto& s : staged) {
    if (s.path == path) {
      s.bytes.assign(bytes);
      s.keep = keep;
      return true;
    }
  }
  staged.push_back({path, std::string(bytes), keep});
  return true;
}

const std::string* StagedText(const std::filesystem::path& path) {
  if (depth == 0) return nullptr;
  for (const auto& s : staged)
    if (s.path == path) return &s.bytes;
  return nullptr;
}

void EnsureRecovered(const std::filesystem::path& dir) {
  const std::string key = dir.lexically_normal().string();
  {
    std::lock_guard<std::mutex> lock(RecoveredMutex());
    if (!Recovered().insert(key).second) return;
  }
  FileSystem::RecoverChanges(dir);
}

}  // namespace fsinternal

FileSystem::Change::Change() { ++depth; }

FileSystem::Change::~Change() {
  if (--depth > 0) return;
  // Unwinding from an exception: nothing of the change is written, as if
  // the process had stopped.
  if (std::uncaught_exceptions() > 0) {
    staged.clear();
    return;
  }
  CommitStaged();
}

bool FileSystem::InChange() { return depth > 0; }

bool FileSystem::RecoverChanges(const std::filesystem::path& dir) {
  {
    std::lock_guard<std::mutex> lock(RecoveredMutex());
    Recovered().insert(dir.lexically_normal().string());
  }
  const auto path = dir / kJournal;
  if (!IsRegularFile(path)) return false;
  const auto text = ReadFile(path);
  try {
    const auto journal = nlohmann::json::parse(text.value_or(""));
    Replay(dir, journal);
    Log::Warning("completed a change of " + std::to_string(journal.at("files").size()) +
                 " files that a stop interrupted, from its journal in " + dir.string());
  } catch (const std::exception& e) {
    // Written atomically, so this is damage after the fact: the change's
    // temporaries are left to the stale clean-up (the old files stay).
    Log::Error("the change journal in " + dir.string() + " cannot be read (" + e.what() + "); ignored");
  }
  SyncDir(dir);
  ::unlink(path.c_str());
  SyncDir(dir);
  return true;
}

void FileSystem::ForgetRecoveredFolders() {
  std::lock_guard<std::mutex> lock(RecoveredMutex());
  Recovered().clear();
}

}  // namespace engine
