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
  // Reads a whole file; nothing when it cannot be opened.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);

  // Writes to a temporary file in the same folder, flushes and fsyncs it,
  // renames it over the target and fsyncs the folder: a crash at any moment
  // leaves the old or the new content. Returns false (and logs) on failure;
  // the old file is then untouched.
  static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

  // Removes temporary files that writers killed mid-write left in the folder
  // (only those whose writing process is gone). Returns how many.
  static int RemoveStaleTemporaries(const std::filesystem::path& dir);

  // Test seam: which step of a write to fail, with which errno.
  enum class Step { Open, Write, Sync, Rename };
  using FaultHook = std::function<int(Step)>;  // returns 0 or an errno to inject
  static void SetFaultHook(FaultHook hook);
};

}  // namespace engine
