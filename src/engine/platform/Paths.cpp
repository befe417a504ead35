/*
 * Works out the folders the engine reads from and writes to. Overrides live in two function-local
 * statics and win over the environment, which is read afresh on each call, so a setter takes
 * effect from the next lookup. DataFile checks its name before it calls DataDir, which resolves
 * and creates the folder.
 */
#include "engine/platform/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {
std::optional<std::filesystem::path>& DataOverride() {
  static std::optional<std::filesystem::path> p;
  return p;
}
std::optional<std::filesystem::path>& AssetsOverride() {
  static std::optional<std::filesystem::path> p;
  return p;
}

std::filesystem::path UserDataDir() {
  // A variable set to an empty string counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "stowlark";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "stowlark";
  return std::filesystem::current_path() / "stowlark-data";
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  // The link names the running binary, so the result does not depend on the working directory
  // unless the link cannot be read.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}
}  // namespace

std::filesystem::path Paths::DataDir() {
  std::filesystem::path dir;
  if (DataOverride()) {
    dir = *DataOverride();
  } else if (const char* env = std::getenv("STOWLARK_DATA_DIR"); env && *env) {
    dir = env;
  } else {
    dir = UserDataDir();
  }
  // The error code keeps a failed creation from throwing; the path is returned either way.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void Paths::SetDataDir(std::filesystem::path dir) { DataOverride() = std::move(dir); }

std::filesystem::path Paths::AssetsDir() {
  if (AssetsOverride()) return *AssetsOverride();
  return ExecutableDir() / "assets";
}

void Paths::SetAssetsDir(std::filesystem::path dir) { AssetsOverride() = std::move(dir); }

std::filesystem::path Paths::DataFile(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
      fileName == "." || fileName == "..")
    throw std::invalid_argument("bad data file name: " + fileName);
  return DataDir() / fileName;
}

}  // namespace engine
