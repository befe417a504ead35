#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <limits>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/platform/FileSystemInternal.h"
#include "engine/platform/FileWriterThread.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// The slots the writer thread reads are never destroyed: it may still
// finish a change while statics go at exit.
FileSystem::FaultHook& Hook() {
  static auto* hook = new FileSystem::FaultHook;
  return *hook;
}

int Injected(FileSystem::Step step) { return Hook() ? Hook()(step) : 0; }

std::nullopt_t Failed(const std::filesystem::path& path, const char* what, int err) {
  Log::Error(std::string("save failed: ") + what + " " + path.string() + ": " + std::strerror(err));
  fsinternal::NoteError(err);
  return std::nullopt;
}

// The errno of the last failed step on this thread, for the failure listener.
thread_local int lastError = 0;

FileSystem::StepHook& StepHookSlot() {
  static auto* hook = new FileSystem::StepHook;
  return *hook;
}

FileSystem::FailureListener& FailureListenerSlot() {
  static auto* listener = new FileSystem::FailureListener;
  return *listener;
}

// Failures the writer thread found, for the listener on the thread that
// committed (the game's main thread).
struct Report {
  int err;
  std::string error;
};
std::mutex& ReportsMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<Report>& Reports() {
  static auto* reports = new std::vector<Report>;
  return *reports;
}
std::atomic<bool> anyReport{false};

void Tell(int err, const std::string& error) {
  if (fsinternal::FileWriterThread::OnWriterThread()) {
    std::lock_guard<std::mutex> lock(ReportsMutex());
    Reports().push_back({err, error});
    anyReport = true;
    return;
  }
  fsinternal::DeliverReports();  // the older ones first
  if (FailureListenerSlot()) FailureListenerSlot()(err, error);
}
// Links the current file as its previous copy: through a temporary name,
// so that the previous copy is replaced in one step. Best effort: a failure
// only leaves an older previous copy.
void KeepPreviousCopy(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const auto previous = FileSystem::PreviousCopy(path);
  const auto link = previous.parent_path() / ("." + previous.filename().string() + ".tmp" + std::to_string(::getpid()) + "-0");
  ::unlink(link.c_str());
  if (::link(path.c_str(), link.c_str()) != 0) return;
  // rename() of two links to one file succeeds and leaves both names.
  ::rename(link.c_str(), previous.c_str());
  ::unlink(link.c_str());
}
}  // namespace

std::optional<std::string> FileSystem::ReadFile(const std::filesystem::path& path) {
  if (path.has_parent_path()) fsinternal::EnsureRecovered(path.parent_path());
  if (const std::string* text = fsinternal::StagedText(path)) return *text;
  if (auto text = fsinternal::UnwrittenText(path)) return text;
  if (path.extension() == ".prev") {
    // A previous copy is made when the writer replaces its file.
    auto current = path;
    current.replace_extension();
    if (fsinternal::UnwrittenText(current)) fsinternal::FileWriterThread::WaitIdle();
  }
  // The writer may finish the rename meanwhile: then the file holds the text.
  if (const auto pending = fsinternal::PendingTemporary(path))
    if (auto text = ReadFile(*pending)) return text;
  // Non-blocking, so that opening a FIFO cannot hang; only regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::string FileSystem::Describe(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::string("nothing (") + std::strerror(errno) + ")";
  if (S_ISREG(st.st_mode)) return "a regular file of " + std::to_string(st.st_size) + " bytes";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISLNK(st.st_mode)) return "a symbolic link to something that is not a regular file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

bool FileSystem::IsRegularFile(const std::filesystem::path& path) {
  if (fsinternal::StagedText(path) || fsinternal::UnwrittenText(path) || fsinternal::PendingTemporary(path)) return true;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::filesystem::path FileSystem::PreviousCopy(const std::filesystem::path& path) {
  auto previous = path;
  previous += ".prev";
  return previous;
}

namespace fsinternal {

std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const auto tmp = dir / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++));

  int err = Injected(FileSystem::Step::Open);
  int fd = err ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failed(path, "open", err ? err : errno);

  auto abandon = [&](const char* what, int e) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return Failed(path, what, e);
  };

  if ((err = Injected(FileSystem::Step::Write))) return abandon("write", err);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("write", errno);
    }
    done += static_cast<size_t>(n);
  }
  if ((err = Injected(FileSystem::Step::Sync))) return abandon("fsync", err);
  if (Sync(fd) != 0) return abandon("fsync", errno);
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return Failed(path, "close", errno);
  }
  Stepped("temporary written", path);
  return tmp;
}

bool ReplaceWithTemporary(const std::filesystem::path& tmp, const std::filesystem::path& path,
                          FileSystem::KeepPrevious keep, OnFailure onFailure) {
  if (keep == FileSystem::KeepPrevious::Yes) KeepPreviousCopy(path);
  const int err = Injected(FileSystem::Step::Rename);
  if (err || ::rename(tmp.c_str(), path.c_str()) != 0) {
    const int e = err ? err : errno;
    // A journal's temporary is the change's only copy of the new text: it
    // stays until the rename is done.
    if (onFailure == OnFailure::RemoveTemporary) ::unlink(tmp.c_str());
    Failed(path, "rename", e);
    return false;
  }
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    Sync(dfd);
    ::close(dfd);
  }
  Stepped("renamed", path);
  return true;
}

bool WriteDirect(const std::filesystem::path& path, std::string_view bytes, FileSystem::KeepPrevious keep) {
  auto tmp = WriteTemporary(path, bytes);
  return tmp && ReplaceWithTemporary(*tmp, path, keep, OnFailure::RemoveTemporary);
}

namespace {
thread_local FileSystem::SyncCount threadSyncs;
std::atomic<long long> allSyncs{0}, allSyncNanoseconds{0};
}  // namespace

int Sync(int fd) {
  const auto start = std::chrono::steady_clock::now();
  const int result = ::fsync(fd);
  const auto spent = std::chrono::steady_clock::now() - start;
  ++threadSyncs.syncs;
  threadSyncs.seconds += std::chrono::duration<double>(spent).count();
  ++allSyncs;
  allSyncNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
  return result;
}

void Stepped(const char* step, const std::filesystem::path& file) {
  if (StepHookSlot()) StepHookSlot()(step, file);
}

void NoteError(int err) { lastError = err; }

void ReportOutcome(bool ok, const std::string& error) {
  static std::atomic<bool> failing{false};
  if (ok) {
    failing = false;
    return;
  }
  if (!failing.exchange(true)) Tell(lastError, error);
}

void DeliverReports() {
  if (!anyReport || FileWriterThread::OnWriterThread()) return;
  std::vector<Report> reports;
  {
    std::lock_guard<std::mutex> lock(ReportsMutex());
    reports = std::exchange(Reports(), {});
    anyReport = false;
  }
  for (const Report& r : reports)
    if (FailureListenerSlot()) FailureListenerSlot()(r.err, r.error);
}

}  // namespace fsinternal

bool FileSystem::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, KeepPrevious keep) {
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  fsinternal::EnsureRecovered(dir);
  if (fsinternal::Stage(path, bytes, keep)) return true;
  // After the changes handed over before it, and on this thread: its
  // outcome is its result.
  fsinternal::FileWriterThread::WaitIdle();
  fsinternal::DeliverReports();
  // Written now: an older text kept for a retry must not overwrite it later.
  fsinternal::ForgetRetained(path);
  fsinternal::ForgetUnwritten(path);
  if (fsinternal::JournalWaits(dir)) {
    // Written after the waiting change, in order.
    fsinternal::Retain(path, bytes, keep);
    fsinternal::ReportOutcome(false, "cannot save " + path.filename().string() + " before an earlier change");
    return false;
  }
  const bool ok = fsinternal::WriteDirect(path, bytes, keep);
  fsinternal::ReportOutcome(ok, "cannot save " + path.filename().string());
  return ok;
}

bool FileSystem::WaitForWrites(std::chrono::milliseconds limit) {
  const bool done = fsinternal::FileWriterThread::WaitIdle(limit);
  if (!done)
    Log::Error("the saves handed to the writer were not written within " + std::to_string(limit.count()) + " ms");
  fsinternal::DeliverReports();
  return done;
}

int FileSystem::RemoveStaleTemporaries(const std::filesystem::path& dir) {
  // A journal's temporaries are renamed first, never removed.
  fsinternal::EnsureRecovered(dir);
  int removed = 0;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // ".NAME.tmpPID-N", as written above.
    const auto at = name.rfind(".tmp");
    if (name.empty() || name[0] != '.' || at == std::string::npos) continue;
    const auto dash = name.find('-', at);
    if (dash == std::string::npos) continue;
    const std::string pidText = name.substr(at + 4, dash - at - 4);
    // A name this writer cannot have made (say, a pid beyond the range) is not ours to remove.
    long pidValue = 0;
    const auto [end, parseError] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pidValue);
    if (pidText.empty() || parseError != std::errc() || end != pidText.data() + pidText.size() || pidValue <= 0 ||
        pidValue > std::numeric_limits<pid_t>::max())
      continue;
    const auto counterText = name.substr(dash + 1);
    if (counterText.empty() || counterText.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(pidValue);
    if (pid == ::getpid() || (::kill(pid, 0) == 0 || errno == EPERM)) continue;
    if (fsinternal::IsPendingTemporary(entry.path())) continue;
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

FileSystem::SyncCount FileSystem::SyncsOnThisThread() { return fsinternal::threadSyncs; }

FileSystem::SyncCount FileSystem::SyncsOnAllThreads() {
  return {fsinternal::allSyncs.load(), double(fsinternal::allSyncNanoseconds.load()) * 1e-9};
}

void FileSystem::SetFaultHook(FaultHook hook) {
  fsinternal::FileWriterThread::WaitIdle();
  Hook() = std::move(hook);
}
void FileSystem::SetStepHook(StepHook hook) {
  fsinternal::FileWriterThread::WaitIdle();
  StepHookSlot() = std::move(hook);
}
void FileSystem::SetFailureListener(FailureListener listener) { FailureListenerSlot() = std::move(listener); }
void FileSystem::ReportWriteOutcome(bool ok, int err, const std::string& error) {
  if (!ok) fsinternal::NoteError(err);
  fsinternal::ReportOutcome(ok, error);
}

void FileSystem::ReportFailure(int err, const std::string& error) {
  fsinternal::NoteError(err);
  fsinternal::ReportOutcome(false, error);
}

}  // namespace engine
