#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {
namespace {
FileSystem::FaultHook& Hook() {
  static FileSystem::FaultHook hook;
  return hook;
}

int Injected(FileSystem::Step step) { return Hook() ? Hook()(step) : 0; }

bool Fail(const std::filesystem::path& path, const char* what, int err) {
  Log::Error(std::string("save failed: ") + what + " " + path.string() + ": " + std::strerror(err));
  return false;
}
}  // namespace

std::optional<std::string> FileSystem::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool FileSystem::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const auto tmp = dir / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++));

  int err = Injected(Step::Open);
  int fd = err ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "open", err ? err : errno);

  auto abandon = [&](const char* what, int e) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(path, what, e);
  };

  if ((err = Injected(Step::Write))) return abandon("write", err);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("write", errno);
    }
    done += static_cast<size_t>(n);
  }
  if ((err = Injected(Step::Sync))) return abandon("fsync", err);
  if (::fsync(fd) != 0) return abandon("fsync", errno);
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return Fail(path, "close", errno);
  }
  err = Injected(Step::Rename);
  if (err || ::rename(tmp.c_str(), path.c_str()) != 0) {
    int e = err ? err : errno;
    ::unlink(tmp.c_str());
    return Fail(path, "rename", e);
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

int FileSystem::RemoveStaleTemporaries(const std::filesystem::path& dir) {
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
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(pidText));
    if (pid == ::getpid() || (::kill(pid, 0) == 0 || errno == EPERM)) continue;
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

void FileSystem::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

}  // namespace engine
