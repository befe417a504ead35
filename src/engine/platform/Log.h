#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine log. Lines go to standard error; a sink can be added (tests
// collect lines this way). Diagnostic only: nothing in play depends on it.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  // Replaces the extra sink; an empty function removes it.
  static void SetSink(Sink sink);
  // Turns the standard-error echo on or off (quiet test runs).
  static void SetEcho(bool on);
};

}  // namespace engine
