#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and atomic, durable whole-file writes, alone or several
// as one change.
//
// Changes of several files. While a FileSystem::Change is open on a thread,
// that thread's WriteFileAtomic calls are staged in memory (the last write
// of a file wins, and ReadFile sees staged text); when the outermost Change
// ends, the staged files are committed as one:
//   1. each new file is written to a temporary name and fsynced;
//   2. a journal naming the temporaries and their targets is written
//      atomically (".change-journal" in the files' folder): the commit point;
//   3. each temporary is renamed over its target (keeping the previous copy
//      where asked), the folder fsynced, the journal removed.
// The first access to a folder in a process replays a journal left there
// (the renames of step 3 that did not happen yet); without a journal the
// temporaries of an unfinished step 1 are stale and removed. So a kill at
// any moment leaves all the files of a change old or all new. A change that
// fails before its commit point (disk full) stays staged (reads see its
// texts) and is retried with the next change; one whose renames fail after it keeps its journal
// and temporaries (reads see the committed texts) until the next change,
// FinishPending or the next start finishes it. A journal is only replayed
// when every entry names a file of its own folder.
// Changes nest: only the outermost commits. Any set of files in one folder
// can form a change; the game opens one per frame and per input event, and
// holds one open across the frames of a win (see StoragePlaySystem).
//
// The disk's side of a change runs on one writer thread, so that the frame
// that commits it does not wait on the disk: the outermost Change hands its
// texts over and returns; reads in this process see them at once; the
// writer makes the steps above for one change after another, in the order
// they were committed. A write made outside a Change waits for the changes
// handed over before it and is made on the calling thread. Failures reach
// the failure listener on the committing thread, at its next Change or wait.
// A build without threads (the browser's) makes the steps on that thread.
class FileSystem {
 public:
  // Reads a whole regular file; nothing when it cannot be opened or is not a
  // regular file (a FIFO is never waited on). Staged text of an open change
  // is read as the file's content.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);
  // What is at the path, for messages: "a directory", "a FIFO", ...
  static std::string Describe(const std::filesystem::path& path);
  // True for a regular file, or one staged in this thread's open change.
  static bool IsRegularFile(const std::filesystem::path& path);

  // Writes to a temporary file in the same folder, flushes and fsyncs it,
  // renames it over the target and fsyncs the folder: a crash at any moment
  // leaves the old or the new content. Returns false (and logs) on failure;
  // the old file is then untouched. Inside a Change the write is staged
  // and true is returned; the commit reports failures.
  // With KeepPrevious::Yes the replaced file stays as PreviousCopy(path)
  // (a hard link made before the rename, so that name, too, is always whole).
  enum class KeepPrevious { No, Yes };
  static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                              KeepPrevious keep = KeepPrevious::No);
  // "NAME.prev" beside the file.
  static std::filesystem::path PreviousCopy(const std::filesystem::path& path);

  // Removes temporary files that writers killed mid-write left in the folder
  // (only those whose writing process is gone), after replaying a journal
  // left there. Returns how many.
  static int RemoveStaleTemporaries(const std::filesystem::path& dir);

  // One change of several files (see above). Not copyable; may be held in
  // an optional to span frames.
  class Change {
   public:
    Change();
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
  };
  // Whether a change is open on this thread.
  static bool InChange();
  // Called on a thread whose outermost change ends, before its files are
  // committed (committing: writes made in it join the change), or with
  // false when the change is dropped by an exception. For writers that
  // stamp the files of one change together. Hooks live for the process.
  using CommitHook = std::function<void(bool committing)>;
  static void AddCommitHook(CommitHook hook);
  // Replays or clears what an interrupted change left in the folder; true
  // when a journal was replayed. Runs by itself on a folder's first access.
  static bool RecoverChanges(const std::filesystem::path& dir);
  // How long FinishPending and WaitForWrites wait by default: the game calls
  // them when it may be stopped next (quitting, in the background).
  static constexpr std::chrono::milliseconds kFlushLimit{5000};
  // Waits until the changes handed over so far are written (or failed and
  // kept for a retry). False, logged, when `limit` passes first.
  static bool WaitForWrites(std::chrono::milliseconds limit = kFlushLimit);
  // Finishes what failed so far: the renames of committed changes and the
  // writes kept for the next change (unless a change is open on this
  // thread), after the changes handed over. True when nothing is left.
  static bool FinishPending(std::chrono::milliseconds limit = kFlushLimit);
  // Tests: forget which folders were recovered and what waits (a new
  // process's start).
  static void ForgetRecoveredFolders();

  // The fsyncs (of files and folders) made and the seconds spent in them
  // since the start: by the calling thread, and by all threads together.
  struct SyncCount {
    long long syncs = 0;
    double seconds = 0;
  };
  static SyncCount SyncsOnThisThread();
  static SyncCount SyncsOnAllThreads();

  // Test seam: which step of a write to fail, with which errno. Called on
  // the thread that writes (set once the writes handed over are done).
  enum class Step { Open, Write, Sync, Rename };
  using FaultHook = std::function<int(Step)>;  // returns 0 or an errno to inject
  static void SetFaultHook(FaultHook hook);

  // Crash-test seam: called after each durable step on disk (a file or
  // temporary written, the journal written, a rename, the journal removed),
  // with a short name of the step and the file, on the thread that writes.
  // A test ends the process inside it to stop after step k.
  using StepHook = std::function<void(const char* step, const std::filesystem::path& file)>;
  static void SetStepHook(StepHook hook);

  // Called once after the first commit or write that failed since the last
  // one that succeeded, with the errno of the failed step (0 when none) and
  // the error text (the game tells the player).
  using FailureListener = std::function<void(int err, const std::string& error)>;
  static void SetFailureListener(FailureListener listener);
  // A failure found by a writer above this layer (a save that must not be
  // written over): reported to the listener like a failed write.
  static void ReportFailure(int err, const std::string& error);
  // Where the data folder is copied to a store outside the process (a
  // browser's IndexedDB), a copy finishes later: its outcome (with the errno
  // that stands for it) reaches the failure listener as a write's would.
  static void ReportWriteOutcome(bool ok, int err, const std::string& error);
};

}  // namespace engine
