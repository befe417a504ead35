// Changes of several files as one: staging, the journal, its replay.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/FileSystemInternal.h"
#include "engine/platform/FileWriterThread.h"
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

// What the disk side keeps (touched by the writer thread, or by another
// thread while the writer is idle). Never destroyed: the writer may still
// finish a change while statics go at exit.
//
// Files of a change that failed: written again with the next change that
// writes anything (its newer texts win), as a failed save is retried by the
// next save; never each frame.
std::vector<Staged>& Retained() {
  static auto* retained = new std::vector<Staged>;
  return *retained;
}

std::mutex& RecoveredMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::set<std::string>& Recovered() {
  static auto* dirs = new std::set<std::string>;
  return *dirs;
}

void SyncDir(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsinternal::Sync(fd);
    ::close(fd);
  }
}

bool Exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Files of a committed change whose renames are still to be done, by
// target: reads see the temporary's text, so the change is whole to the
// game even while the disk refuses to finish it.
std::mutex& PendingMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<std::filesystem::path, std::filesystem::path>& Pending() {
  static auto* pending = new std::map<std::filesystem::path, std::filesystem::path>;
  return *pending;
}

struct JournalEntry {
  std::string temp, target;
  bool keep = false;
};

// A bare name of a file in the folder: no separators, no "." or "..".
bool IsBareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The journal's entries; nothing (with the reason) when any entry is not
// one this writer makes, so that a damaged or crafted journal is rejected
// whole before anything is renamed.
std::optional<std::vector<JournalEntry>> ParseJournal(const std::string& text, std::string& why) {
  std::vector<JournalEntry> entries;
  try {
    const auto journal = nlohmann::json::parse(text);
    for (const auto& e : journal.at("files")) {
      JournalEntry entry{e.at("temp").get<std::string>(), e.at("target").get<std::string>(), e.value("keep", false)};
      if (!IsBareName(entry.target) || entry.target.starts_with(kJournal)) {
        why = "the target \"" + entry.target + "\" is not a save of this folder";
        return std::nullopt;
      }
      if (!IsBareName(entry.temp) || !entry.temp.starts_with("." + entry.target + ".tmp")) {
        why = "the temporary \"" + entry.temp + "\" is not one of \"" + entry.target + "\"";
        return std::nullopt;
      }
      for (const auto& other : entries)
        if (other.target == entry.target) {
          why = "\"" + entry.target + "\" is named twice";
          return std::nullopt;
        }
      entries.push_back(std::move(entry));
    }
  } catch (const std::exception& e) {
    why = e.what();
    return std::nullopt;
  }
  return entries;
}

// Marks the entries whose temporaries are still there as pending (or, with
// an empty list, clears the folder's).
void SetPending(const std::filesystem::path& dir, const std::vector<JournalEntry>& entries) {
  std::lock_guard<std::mutex> lock(PendingMutex());
  auto& pending = Pending();
  std::erase_if(pending, [&](const auto& p) { return p.first.parent_path() == dir; });
  for (const auto& e : entries)
    if (Exists(dir / e.temp)) pending[dir / e.target] = dir / e.temp;
}

// Renames the journal's temporaries that are still there over their
// targets; true when none is left.
bool Replay(const std::filesystem::path& dir, const std::vector<JournalEntry>& entries) {
  bool done = true;
  for (const auto& entry : entries) {
    const auto temp = dir / entry.temp;
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;  // renamed before the stop
    const auto keep = entry.keep ? FileSystem::KeepPrevious::Yes : FileSystem::KeepPrevious::No;
    done = fsinternal::ReplaceWithTemporary(temp, dir / entry.target, keep, fsinternal::OnFailure::KeepTemporary) &&
           done;
  }
  return done;
}

void RemoveJournal(const std::filesystem::path& dir) {
  SyncDir(dir);
  ::unlink((dir / kJournal).c_str());
  SyncDir(dir);
  fsinternal::Stepped("journal removed", dir / kJournal);
}

// Commits the staged files of one folder; false (logged) when it failed.
bool CommitFolder(const std::filesystem::path& dir, const std::vector<const Staged*>& files) {
  // A journal whose renames failed before: finish it before a new change
  // takes its name; while it cannot be finished, nothing newer is written
  // (its replay would overwrite it).
  if (Exists(dir / kJournal)) {
    FileSystem::RecoverChanges(dir);
    if (Exists(dir / kJournal)) return false;
  }
  if (files.size() == 1)
    return fsinternal::WriteDirect(files[0]->path, files[0]->bytes, files[0]->keep);
  std::vector<std::filesystem::path> temps;
  auto abandon = [&] {
    for (const auto& t : temps) ::unlink(t.c_str());
    return false;
  };
  nlohmann::json journal = {{"files", nlohmann::json::array()}};
  std::vector<JournalEntry> entries;
  for (const Staged* f : files) {
    auto temp = fsinternal::WriteTemporary(f->path, f->bytes);
    if (!temp) return abandon();
    temps.push_back(*temp);
    entries.push_back({temp->filename().string(), f->path.filename().string(), f->keep == FileSystem::KeepPrevious::Yes});
    journal["files"].push_back({{"temp", entries.back().temp}, {"target", entries.back().target}, {"keep", entries.back().keep}});
  }
  // The commit point: once the journal is whole on disk, the change happens.
  if (!fsinternal::WriteDirect(dir / kJournal, journal.dump(), FileSystem::KeepPrevious::No)) return abandon();
  bool renamed = true;
  for (size_t i = 0; i < files.size(); ++i)
    renamed = fsinternal::ReplaceWithTemporary(temps[i], files[i]->path, files[i]->keep,
                                               fsinternal::OnFailure::KeepTemporary) &&
              renamed;
  SyncDir(dir);
  if (!renamed) {
    // Committed but not finished: the journal and the temporaries of the
    // failed renames stay; the next change, a flush or the next start
    // finishes it.
    SetPending(dir, entries);
    return false;
  }
  RemoveJournal(dir);
  return true;
}

bool CommitAll(std::vector<Staged> all) {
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
    return true;
  }
  fsinternal::ReportOutcome(false, "a change of " + std::to_string(all.size()) + " files could not be saved");
  Retained() = std::move(all);
  return false;
}

// On the writer: the change numbered `change`, with what failed before it.
void WriteChange(std::vector<Staged> files, unsigned long long change) {
  std::vector<Staged> all = std::exchange(Retained(), {});
  for (auto& f : files) {
    auto it = std::find_if(all.begin(), all.end(), [&](const Staged& r) { return r.path == f.path; });
    if (it != all.end()) *it = std::move(f);
    else all.push_back(std::move(f));
  }
  // Written, and so is everything kept from before: reads go to the disk.
  if (CommitAll(std::move(all))) fsinternal::SettleUnwritten(change);
}

// Hands the change to the writer: from now on reads see its texts.
void CommitStaged() {
  if (staged.empty()) return;
  std::vector<Staged> files = std::exchange(staged, {});
  std::vector<std::pair<std::filesystem::path, std::string>> texts;
  for (const auto& f : files) texts.emplace_back(f.path, f.bytes);
  const unsigned long long change = fsinternal::AddUnwritten(texts);
  fsinternal::FileWriterThread::Submit(
      [files = std::move(files), change]() mutable { WriteChange(std::move(files), change); });
}

// Finishes the renames of committed changes and the writes kept for the
// next change (unless one is open on the caller's thread, which takes them).
bool FinishNow(bool inChange) {
  std::vector<std::filesystem::path> dirs;
  {
    std::lock_guard<std::mutex> lock(PendingMutex());
    for (const auto& [target, temp] : Pending())
      if (std::find(dirs.begin(), dirs.end(), target.parent_path()) == dirs.end()) dirs.push_back(target.parent_path());
  }
  for (const auto& dir : dirs) FileSystem::RecoverChanges(dir);
  if (inChange || Retained().empty()) {
    std::lock_guard<std::mutex> lock(PendingMutex());
    return Pending().empty() && Retained().empty();
  }
  return CommitAll(std::exchange(Retained(), {}));
}

}  // namespace

namespace fsinternal {

bool Stage(const std::filesystem::path& path, std::string_view bytes, FileSystem::KeepPrevious keep) {
  if (depth == 0) return false;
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

std::optional<std::filesystem::path> PendingTemporary(const std::filesystem::path& path) {
  std::lock_guard<std::mutex> lock(PendingMutex());
  const auto& pending = Pending();
  if (pending.empty()) return std::nullopt;
  const auto it = pending.find(path);
  if (it == pending.end()) return std::nullopt;
  return it->second;
}

bool IsPendingTemporary(const std::filesystem::path& path) {
  std::lock_guard<std::mutex> lock(PendingMutex());
  for (const auto& [target, temp] : Pending())
    if (temp == path) return true;
  return false;
}

bool JournalWaits(const std::filesystem::path& dir) {
  if (!Exists(dir / kJournal)) return false;
  FileSystem::RecoverChanges(dir);
  return Exists(dir / kJournal);
}

void Retain(const std::filesystem::path& path, std::string_view bytes, FileSystem::KeepPrevious keep) {
  ForgetRetained(path);
  Retained().push_back({path, std::string(bytes), keep});
}

void ForgetRetained(const std::filesystem::path& path) {
  std::erase_if(Retained(), [&](const Staged& r) { return r.path == path; });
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

FileSystem::Change::Change() {
  if (depth++ == 0) fsinternal::DeliverReports();
}

namespace {
std::mutex& CommitHooksMutex() {
  static std::mutex m;
  return m;
}
std::vector<FileSystem::CommitHook>& CommitHooks() {
  static std::vector<FileSystem::CommitHook> hooks;
  return hooks;
}
void RunCommitHooks(bool committing) {
  std::vector<FileSystem::CommitHook> hooks;
  {
    std::lock_guard<std::mutex> lock(CommitHooksMutex());
    hooks = CommitHooks();
  }
  ++depth;  // the hooks' writes are staged
  for (const auto& hook : hooks) hook(committing);
  --depth;
}
}  // namespace

void FileSystem::AddCommitHook(CommitHook hook) {
  std::lock_guard<std::mutex> lock(CommitHooksMutex());
  CommitHooks().push_back(std::move(hook));
}

FileSystem::Change::~Change() {
  if (depth > 1) {
    --depth;
    return;
  }
  // Unwinding from an exception: nothing of the change is written, as if
  // the process had stopped.
  if (std::uncaught_exceptions() > 0) {
    --depth;
    RunCommitHooks(false);
    staged.clear();
    return;
  }
  --depth;
  RunCommitHooks(true);
  CommitStaged();
  fsinternal::DeliverReports();
}

bool FileSystem::InChange() { return depth > 0; }

bool FileSystem::RecoverChanges(const std::filesystem::path& dir) {
  // The folder is the writer's while it writes.
  fsinternal::FileWriterThread::WaitIdle();
  {
    std::lock_guard<std::mutex> lock(RecoveredMutex());
    Recovered().insert(dir.lexically_normal().string());
  }
  const auto path = dir / kJournal;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    // Not a journal this writer made (a directory, say): it would block
    // every change, so it goes aside.
    auto aside = dir / (std::string(kJournal) + ".blocked");
    for (int n = 2; Exists(aside); ++n) aside = dir / (std::string(kJournal) + ".blocked-" + std::to_string(n));
    const bool moved = ::rename(path.c_str(), aside.c_str()) == 0;
    Log::Error("found " + Describe(path) + " where the change journal belongs in " + dir.string() +
               (moved ? "; moved aside as " + aside.filename().string() : "; it cannot be moved aside"));
    return false;
  }
  std::string why;
  const auto text = ReadFile(path);
  const auto entries = text ? ParseJournal(*text, why) : std::nullopt;
  if (!text) why = "it cannot be read";
  if (!entries) {
    // Written atomically, so this is damage after the fact: nothing of it is
    // replayed; its temporaries are left to the stale clean-up (the old
    // files stay).
    Log::Error("the change journal in " + dir.string() + " is rejected (" + why + "); ignored");
    SetPending(dir, {});
    RemoveJournal(dir);
    return true;
  }
  if (!Replay(dir, *entries)) {
    SetPending(dir, *entries);
    Log::Error("a change of " + std::to_string(entries->size()) + " files in " + dir.string() +
               " cannot be finished yet; its journal stays");
    fsinternal::ReportOutcome(false, "a change could not be finished");
    return true;
  }
  SetPending(dir, {});
  Log::Warning("completed a change of " + std::to_string(entries->size()) +
               " files that a stop interrupted, from its journal in " + dir.string());
  RemoveJournal(dir);
  return true;
}

bool FileSystem::FinishPending(std::chrono::milliseconds limit) {
  // After the changes handed over before it, on the writer.
  const bool inChange = depth > 0;
  const unsigned long long upTo = fsinternal::LastHandedOver();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  fsinternal::FileWriterThread::Submit([=] {
    const bool ok = FinishNow(inChange);
    if (ok) fsinternal::SettleUnwritten(upTo);
    *finished = ok;
  });
  const bool inTime = WaitForWrites(limit);
  return inTime && *finished;
}

void FileSystem::ForgetRecoveredFolders() {
  fsinternal::FileWriterThread::WaitIdle();
  fsinternal::DeliverReports();
  {
    std::lock_guard<std::mutex> lock(RecoveredMutex());
    Recovered().clear();
  }
  {
    std::lock_guard<std::mutex> lock(PendingMutex());
    Pending().clear();
  }
  Retained().clear();
  fsinternal::ForgetAllUnwritten();
}

}  // namespace engine
