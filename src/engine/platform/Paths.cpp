/*
 * Works out the data and assets folders anew on each call, from a process-wide override first,
 * then the environment or the executable's place. DataFile() builds on DataDir(), so a changed
 * override moves later file paths as well. DataDirProblem() is separate: it tests a candidate
 * folder by really creating a file in it, and does not change the override.
 */
#include "engine/platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
  // A variable that is set but empty counts as unset; otherwise the result would be a path
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "stowlark";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "stowlark";
  return std::filesystem::current_path() / "stowlark-data";
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  // The link names the running program wherever it was started from; the working directory is used
  // only when the link cannot be read.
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
  // A failed creation is not reported here. The path is returned anyway, and the failure shows
  // when a file in it is used.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void Paths::SetDataDir(std::filesystem::path dir) { DataOverride() = std::move(dir); }

std::string Paths::DataDirProblem(const std::filesystem::path& dir) {
  if (dir.empty()) return "the data folder is named by an empty string";
  const std::string quoted = "\"" + dir.string() + "\"";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  struct stat st {};
  // The creation error is preferred, as it tells why the folder is missing; errno from stat serves
  // when creation reported none.
  if (::stat(dir.c_str(), &st) != 0) return quoted + " cannot be made a folder (" + std::strerror(ec ? ec.value() : errno) + ")";
  if (!S_ISDIR(st.st_mode)) return quoted + " is not a folder";
  struct statfs fs {};
  // proc, sysfs and devpts hold no files of ours.
  if (::statfs(dir.c_str(), &fs) == 0 && (fs.f_type == 0x9fa0 || fs.f_type == 0x62656572 || fs.f_type == 0x1cd1))
    return quoted + " is on a system file system that holds no saves";
  // A save's temporary is the longest name written there.
  const auto probe = dir / ".FitmentActivityBuildingData.json.prev.tmp4194304-4294967295";
  // O_EXCL makes open fail if the name is taken, so an existing file is never opened, and only a
  // file created here is unlinked.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
  }
  // Copied at once, since later calls may change errno.
  const int err = errno;
  // These errors do not show that the name is impossible here: space, quota or permissions may
  // change, and EEXIST means such a name already exists. Others, such as ENAMETOOLONG, are
  // reported as a problem.
  if (err == ENOSPC || err == EDQUOT || err == EROFS || err == EACCES || err == EPERM || err == EIO || err == EEXIST)
    return "";
  return quoted + " cannot hold saves (" + std::strerror(err) + ")";
}

std::filesystem::path Paths::AssetsDir() {
  if (AssetsOverride()) return *AssetsOverride();
  return ExecutableDir() / "assets";
}

void Paths::SetAssetsDir(std::filesystem::path dir) { AssetsOverride() = std::move(dir); }

std::filesystem::path Paths::DataFile(const std::string& fileName) {
  // Only a plain name passes: "a/b.json" and ".." throw before the data folder is looked up or
  // created.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
      fileName == "." || fileName == "..")
    throw std::invalid_argument("bad data file name: " + fileName);
  return DataDir() / fileName;
}

}  // namespace engine
