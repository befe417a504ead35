// The replay of a change journal left in the data folder: any journal text
// is replayed whole or rejected whole, and never renames anything outside
// its folder (a file beside the folder must survive every input).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = fs::temp_directory_path() / ("stowlark-fuzz-journal-" + std::to_string(::getpid()));
  static bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  const fs::path dir = root / "save", outside = root / "outside.json";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::ofstream(outside, std::ios::trunc) << "outside";
  // A save and the temporaries a journal of this writer could name.
  std::ofstream(dir / "PlayerData.json") << "old";
  std::ofstream(dir / ".PlayerData.json.tmp1-0") << "new";
  std::ofstream(dir / ".SDKData.json.tmp1-1") << "new";
  std::ofstream(dir / ".change-journal", std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);

  engine::FileSystem::ForgetRecoveredFolders();
  engine::FileSystem::RecoverChanges(dir);
  engine::FileSystem::FinishPending();
  if (!fs::is_regular_file(outside) || engine::FileSystem::ReadFile(outside).value_or("") != "outside") std::abort();
  for (const auto& e : fs::directory_iterator(root))
    if (e.path() != dir && e.path() != outside) std::abort();  // something was moved out of the folder
  return 0;
}
