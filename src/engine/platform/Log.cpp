/*
 * Writes each line to stderr and to an optional sink, with one mutex guarding the output and both
 * settings.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& SinkRef() {
  static Log::Sink sink;
  return sink;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
}  // namespace

void Log::Write(Level level, std::string_view line) {
  std::lock_guard lock(LogMutex());
  if (Echo()) {
    const char* tag = level == Level::Info ? "I" : level == Level::Warning ? "W" : "E";
    // A string_view need not end in a null character, so the length is passed.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
  }
  // Runs under the lock, so a sink must not call Log itself.
  if (SinkRef()) SinkRef()(level, line);
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  SinkRef() = std::move(sink);
}

void Log::SetEcho(bool on) {
  std::lock_guard lock(LogMutex());
  Echo() = on;
}

}  // namespace engine
