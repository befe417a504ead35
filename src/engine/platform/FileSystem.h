#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and atomic, durable whole-file writes.
class FileSystem {
 public:
  // Reads a whole regular file; nothing when it cannot be opened or is not a
  // regular file (a FIFO is never waited on).
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);
  // What is at the path, for messages: "a directory", "a FIFO", ...
  static std::string Describe(const std::filesystem::path& path);
  static bool IsRegularFile(const std::filesystem::path& path);

  // Writes to a temporary file in the same folder, flushes and fsyncs it,
  // renames it over the target and fsyncs the folder: a crash at any moment
  // leaves the old or the new content. Returns false (and logs) on failure;
  // the old file is then untouched.
  // With KeepPrevious::Yes the replaced file stays as PreviousCopy(path)
  // (a hard link made before the rename, so that name, too, is always whole).
  enum class KeepPrevious { No, Yes };
  static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                              KeepPrevious keep = KeepPrevious::No);
  // "NAME.prev" beside the file.
  static std::filesystem::path PreviousCopy(const std::filesystem::path& path);

  // Removes temporary files that writers killed mid-write left in the folder
  // (only those whose writing process is gone). Returns how many.
  static int RemoveStaleTemporaries(const std::filesystem::path& dir);

  // Test seam: which step of a write to fail, with which errno.
  enum class Step { Open, Write, Sync, Rename };
  using FaultHook = std::function<int(Step)>;  // returns 0 or an errno to inject
  static void SetFaultHook(FaultHook hook);
};

}  // namespace engine
