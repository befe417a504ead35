#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

// Wall-clock time for what must survive a closed game (the free-hint
// countdown, daily limits). Tests pin it with Override().
class LocalClock {
 public:
  static int64_t NowUnixSeconds() {
    if (OverrideRef()) return *OverrideRef();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  // The local calendar date as "YYYY-MM-DD".
  static std::string Today() {
    std::time_t t = static_cast<std::time_t>(NowUnixSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
  }
  static void Override(std::optional<int64_t> unixSeconds) { OverrideRef() = unixSeconds; }

 private:
  static std::optional<int64_t>& OverrideRef() {
    static std::optional<int64_t> value;
    return value;
  }
};

}  // namespace engine
