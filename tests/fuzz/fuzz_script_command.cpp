// The automation script parser, one line at a time: every line is a
// command, a blank or a rejection. A parsed command written back as a line
// parses to the same command.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/ScriptCommand.h"

namespace {

// to_chars without a precision gives the shortest text that reads back to the same floating-point
// value, whatever the locale. It writes no terminating zero, so r.ptr marks the end.
template <typename T>
std::string Num(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Writes only the fields that the command's kind uses; Same then shows whether a field left out
// here held anything but its default.
std::string Write(const engine::ScriptCommand& c) {
  using K = engine::ScriptCommand::Kind;
  switch (c.kind) {
    case K::Wait: return "wait " + Num(c.seconds);
    case K::Frames: return "frames " + std::to_string(c.frames);
    case K::Tap: return "tap " + c.path;
    case K::TapAt: return "tapat " + Num(c.x) + " " + Num(c.y);
    case K::Drag: return "drag " + c.path + " " + Num(c.x) + " " + Num(c.y);
    case K::Type: return "type " + c.text;
    case K::KeyBack: return "key back";
    case K::Dump: return "dump " + c.file;
    case K::Nodes: return "nodes " + c.path + " " + c.file;
    case K::Shot: return "shot " + c.file;
    case K::Quit: return "quit";
    case K::System: {
      std::string line = engine::ScriptCommand::SignalWords(c.signal);
      // Resize is the one signal whose line carries numbers after its words.
      if (c.signal == engine::ScriptCommand::Signal::Resize) line += " " + Num(c.width) + " " + Num(c.height);
      return line;
    }
  }
  std::abort();
}

// Compares fields the kind does not use as well. Numbers are compared exactly, so a NaN would
// count as a mismatch.
bool Same(const engine::ScriptCommand& a, const engine::ScriptCommand& b) {
  return a.kind == b.kind && a.seconds == b.seconds && a.frames == b.frames && a.path == b.path && a.x == b.x &&
         a.y == b.y && a.text == b.text && a.file == b.file &&
         a.signal == b.signal && a.width == b.width && a.height == b.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (true) {
    const size_t nl = rest.find('\n');
    bool blank = false;
    // Without a newline, nl is npos and substr takes the whole remainder, so empty input is still
    // parsed once as an empty line.
    if (auto c = engine::ScriptCommand::Parse(rest.substr(0, nl), blank)) {
      if (blank) std::abort();
      bool blankAgain = false;
      auto again = engine::ScriptCommand::Parse(Write(*c), blankAgain);
      if (!again || blankAgain || !Same(*c, *again)) std::abort();
    }
    if (nl == std::string_view::npos) break;
    // Skips the newline as well: for "wait 1\nquit", nl is 6 and removing 7 characters leaves
    // "quit".
    rest.remove_prefix(nl + 1);
  }
  return 0;
}
