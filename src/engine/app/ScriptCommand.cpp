/*
 * Turns one line of an automation script into a ScriptCommand, or into nothing when the line is
 * not exactly a command. The line is trimmed and split into words, then the verb, the word count
 * and the argument checks together select a branch; a failed check falls through to the final
 * refusal. The checks write straight into the command being built, which is harmless because a
 * refused command is never returned.
 */
#include "engine/app/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace engine {
namespace {

// The end also loses CR and LF, so scripts with Windows line endings parse alike. The result is a
// view into the caller's text and copies nothing.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

bool Number(const std::string& s, double& out) {
  // Decimal only: strtod also reads hexadecimal ("0x10"), "inf" and "nan".
  if (s.empty() || s.find_first_not_of("0123456789.+-eE") != std::string::npos) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be consumed: "1-2" passes the character check, but strtod stops after "1".
  // An overflowing "1e999" becomes infinite and is refused here.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// A canvas coordinate: a number that fits a float (a larger one would turn
// infinite in the conversion).
bool Coordinate(const std::string& s, float& out) {
  double d = 0;
  if (!Number(s, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// A whole number of zero or more. from_chars takes no leading plus or space, and the end check
// refuses "5x"; "-1" parses and then fails the sign test.
bool Count(const std::string& s, long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// A window size in points, within what --size accepts.
bool WindowSize(const std::string& s, int& out) {
  long v = 0;
  if (!Count(s, v) || v < 16 || v > 8192) return false;
  out = int(v);
  return true;
}

struct SignalName {
  const char* words;
  ScriptCommand::Signal signal;
};

// Read in both directions, by SignalNamed for parsing and by SignalWords for printing, so a new
// signal needs just one row. Each entry is two words joined by one space.
constexpr SignalName kSignals[] = {
    {"window minimize", ScriptCommand::Signal::Minimize},  {"window restore", ScriptCommand::Signal::Restore},
    {"window hide", ScriptCommand::Signal::Hide},          {"window show", ScriptCommand::Signal::Show},
    {"window blur", ScriptCommand::Signal::FocusLost},     {"window focus", ScriptCommand::Signal::FocusGained},
    {"window resize", ScriptCommand::Signal::Resize},      {"app background", ScriptCommand::Signal::Background},
    {"app foreground", ScriptCommand::Signal::Foreground}, {"app lowmemory", ScriptCommand::Signal::LowMemory},
    {"app terminate", ScriptCommand::Signal::Terminate},
};

bool SignalNamed(const std::string& words, ScriptCommand::Signal& out) {
  for (const auto& n : kSignals) {
    if (words == n.words) {
      out = n.signal;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<ScriptCommand> ScriptCommand::Parse(std::string_view raw, bool& blank) {
  const std::string_view line = Trim(raw);
  blank = line.empty() || line.front() == '#';
  if (blank) return std::nullopt;
  const std::vector<std::string> w = Words(line);
  // A trimmed line that is not blank holds at least one word, so the first element exists.
  const std::string& verb = w[0];
  ScriptCommand c;
  using Signal = ScriptCommand::Signal;
  double a = 0;
  if (verb == "wait" && w.size() == 2 && Number(w[1], a) && a >= 0 && a <= kMaxWaitSeconds) {
    c.kind = Kind::Wait;
    c.seconds = a;
  } else if (verb == "frames" && w.size() == 2 && Count(w[1], c.frames) && c.frames <= kMaxFrames) {
    c.kind = Kind::Frames;
  } else if (verb == "tap" && w.size() == 2) {
    c.kind = Kind::Tap;
    c.path = w[1];
  } else if (verb == "tapat" && w.size() == 3 && Coordinate(w[1], c.x) && Coordinate(w[2], c.y)) {
    c.kind = Kind::TapAt;
  } else if (verb == "drag" && w.size() == 4 && Coordinate(w[2], c.x) && Coordinate(w[3], c.y)) {
    c.kind = Kind::Drag;
    c.path = w[1];
  } else if (verb == "type" && w.size() >= 2) {
    c.kind = Kind::Type;
    // The rest of the line, inner spaces kept.
    c.text = std::string(Trim(line.substr(line.find(verb) + verb.size())));
  } else if (verb == "key" && w.size() == 2 && w[1] == "back") {
    c.kind = Kind::KeyBack;
  } else if (verb == "dump" && w.size() == 2) {
    c.kind = Kind::Dump;
    c.file = w[1];
  } else if (verb == "nodes" && w.size() == 3) {
    c.kind = Kind::Nodes;
    c.path = w[1];
    c.file = w[2];
  } else if (verb == "shot" && w.size() == 2) {
    c.kind = Kind::Shot;
    c.file = w[1];
  } else if (w.size() >= 2 && SignalNamed(verb + " " + w[1], c.signal)) {
    c.kind = Kind::System;
    const bool sized = c.signal == Signal::Resize;
    // Resize takes two sizes after its name, as in "window resize 405 877", four words in all; the
    // other signals accept nothing after theirs.
    if (w.size() != (sized ? 4u : 2u)) return std::nullopt;
    if (sized && !(WindowSize(w[2], c.width) && WindowSize(w[3], c.height))) return std::nullopt;
  } else if (verb == "quit" && w.size() == 1) {
    c.kind = Kind::Quit;
  } else {
    return std::nullopt;
  }
  return c;
}

const char* ScriptCommand::SignalWords(Signal signal) {
  for (const auto& n : kSignals)
    if (n.signal == signal) return n.words;
  return "";
}

}  // namespace engine
