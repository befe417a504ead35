// The texts of committed changes that the writer thread has not put on disk
// yet: what reads in this process see meanwhile.
#include <atomic>
#include <map>
#include <mutex>

#include "engine/platform/FileSystemInternal.h"

namespace engine::fsinternal {
namespace {

struct Unwritten {
  std::string bytes;
  unsigned long long change = 0;
};

// Never destroyed: the writer may still finish a change while statics go.
std::mutex& UnwrittenMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<std::filesystem::path, Unwritten>& Texts() {
  static auto* texts = new std::map<std::filesystem::path, Unwritten>;
  return *texts;
}
unsigned long long handedOver = 0;  // under UnwrittenMutex
// Reads skip the lock while nothing waits (nearly always).
std::atomic<bool> anyUnwritten{false};

}  // namespace

unsigned long long AddUnwritten(const std::vector<std::pair<std::filesystem::path, std::string>>& files) {
  std::lock_guard<std::mutex> lock(UnwrittenMutex());
  const unsigned long long change = ++handedOver;
  for (const auto& [path, bytes] : files) Texts()[path] = {bytes, change};
  anyUnwritten = !Texts().empty();
  return change;
}

unsigned long long LastHandedOver() {
  std::lock_guard<std::mutex> lock(UnwrittenMutex());
  return handedOver;
}

std::optional<std::string> UnwrittenText(const std::filesystem::path& path) {
  if (!anyUnwritten) return std::nullopt;
  std::lock_guard<std::mutex> lock(UnwrittenMutex());
  const auto it = Texts().find(path);
  if (it == Texts().end()) return std::nullopt;
  return it->second.bytes;
}

void SettleUnwritten(unsigned long long upTo) {
  std::lock_guard<std::mutex> lock(UnwrittenMutex());
  std::erase_if(Texts(), [&](const auto& t) { return t.second.change <= upTo; });
  anyUnwritten = !Texts().empty();
}

void ForgetUnwritten(const std::filesystem::path& path) {
  std::lock_guard<std::mutex> lock(UnwrittenMutex());
  Texts().erase(path);
  anyUnwritten = !Texts().empty();
}

void ForgetAllUnwritten() {
  std::lock_guard<std::mutex> lock(UnwrittenMutex());
  Texts().clear();
  anyUnwritten = false;
}

}  // namespace engine::fsinternal
