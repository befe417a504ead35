#pragma once
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/app/ScriptCommand.h"

namespace engine {

class ScriptHost;
class Node;

// Runs an automation script against a host (headless or the real window),
// as AUTOMATION.md describes, and the window and phone signals the README
// lists (`window minimize|restore|hide|show|blur|focus`, `window resize W H`,
// `app background|foreground|lowmemory|terminate`), each followed by one
// frame. Exit status: 0 the script ran to its end (or `quit`), 2 a line
// is not a command (a wait beyond the cap among them), 3 a step could not
// be carried out (a file that cannot be written among them); other failures throw
// and the caller reports them with status 1.
class ScriptDriver {
 public:
  enum Status { kDone = 0, kUnreadable = 1, kNotACommand = 2, kStepFailed = 3 };
  // The longest line a script may hold; a longer one is not a command.
  static constexpr size_t kMaxLineBytes = 1 << 20;
  // The most a script read from a stream that cannot seek holds.
  static constexpr size_t kMaxScriptBytes = 64u << 20;

  ScriptDriver(ScriptHost& host, std::ostream& out, std::ostream& err) : host_(host), out_(out), err_(err) {}

  // A whole script file: every line is checked before the first one runs,
  // so a typo fails fast without side effects. The stream is read twice
  // (it is rewound), never held whole.
  int RunScript(std::istream& in);
  // Standard input: each line runs as soon as it arrives; JSON written to
  // standard output is flushed before the next line is read.
  int RunInteractive(std::istream& in);
  // One line, as a console sends them one at a time (the web page's
  // driver): the same status as a script of that line alone. Lines are
  // numbered across calls.
  int RunLine(const std::string& line);

  // The JSON of the `nodes` command for a subtree.
  static nlohmann::ordered_json NodesJson(const Node& subtree);
  // A script line as messages show it: control and non-ASCII bytes escaped.
  static std::string Quoted(std::string_view line);
  // The host's picture as PNG in the file; false, with the reason, when
  // the file cannot be written whole (ScriptDriverShot.cpp).
  static bool WriteShot(ScriptHost& host, const std::string& file, std::string& why);

 private:
  // The messages and statuses of a line over kMaxLineBytes and of a stream that failed.
  int TooLong(int number);
  int Unreadable();
  // Runs one command; false when it fails (the message is already written).
  bool Execute(const ScriptCommand& command, int lineNumber, const std::string& line);
  bool Fail(int lineNumber, const std::string& line, const std::string& why);
  bool WriteJson(const nlohmann::ordered_json& json, const std::string& file, int lineNumber, const std::string& line);
  Node* FindActive(const std::string& path) const;

  ScriptHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  bool quit_ = false;
  int linesRun_ = 0;
};

}  // namespace engine
