/*
 * Plays automation scripts against a ScriptHost: each line is parsed, then carried out as pointer
 * input, game steps, a signal or a file written. RunScript checks the whole script before the
 * first command runs, while RunInteractive and RunLine carry out each line as it arrives. All
 * three go through Execute and stop once a quit command or the stage asks for it. Failures are
 * reported on the error stream with the line's number and turned into a return code.
 */
#include "engine/app/ScriptDriver.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <ostream>
#include <vector>

#include "engine/app/ScriptHost.h"
#include "engine/app/Stage.h"
#include "engine/app/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A drag is spread over this many moves with one game step after each, so the game sees the
// pointer travel. From x 100 to x 200 the third move lands on 130.
constexpr int kDragFrames = 10;

// The path of `node` below the UI root, as script commands name it.
std::string PathBelowRoot(const Node& node) {
  std::vector<const std::string*> names;
  // Climbs from the node and stops at the one without a parent, so the root's name is left out and
  // the root itself gets an empty path. Names are gathered leaf first and joined in reverse.
  for (const Node* n = &node; n && n->Parent(); n = n->Parent()) names.push_back(&n->name);
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

// Adds the node before its children, depth first, as a flat list. Every entry has the same keys,
// with null where the component is absent, so readers need not test for missing ones.
void AppendNodes(const Node& node, nlohmann::ordered_json& out) {
  nlohmann::ordered_json j;
  j["path"] = PathBelowRoot(node);
  j["active"] = node.ActiveInHierarchy();
  const Image* image = node.GetComponent<Image>();
  const Text* text = node.GetComponent<Text>();
  const Button* button = node.GetComponent<Button>();
  j["sprite"] = image ? nlohmann::ordered_json(image->sprite) : nlohmann::ordered_json(nullptr);
  j["text"] = text ? nlohmann::ordered_json(text->text) : nlohmann::ordered_json(nullptr);
  if (image || text) {
    // A node with both an image and a text reports the image's colour.
    const Color c = image ? image->color : text->color;
    j["color"] = c.ToHex();
    j["alpha"] = c.a;
  } else {
    j["color"] = nullptr;
    j["alpha"] = nullptr;
  }
  j["interactable"] = button ? nlohmann::ordered_json(button->interactable) : nlohmann::ordered_json(nullptr);
  const Rect r = node.WorldRect();
  j["rect"] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
  out.push_back(std::move(j));
  for (auto& child : node.Children()) AppendNodes(*child, out);
}

// Reads one line of at most ScriptDriver::kMaxLineBytes (the rest of a
// longer one is skipped, and `tooLong` set); false at the end of the input.
// A UTF-8 byte-order mark before the first line is dropped.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong, int number) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  if (!buf) return false;
  bool any = false;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Reading straight from the buffer bypasses the stream's own state, so the end of input has
      // to be recorded by hand.
      in.setstate(std::ios::eofbit);
      break;
    }
    any = true;
    if (c == '\n') break;
    // An overlong line is still consumed up to its newline, which keeps the next read at the start
    // of a line and the numbering right.
    if (line.size() < ScriptDriver::kMaxLineBytes) line.push_back(static_cast<char>(c));
    else tooLong = true;
  }
  if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  // True if even one byte was read: an empty line counts, and so does a last line without a
  // newline. Only a read that meets the end at once returns false.
  return any;
}

}  // namespace

nlohmann::ordered_json ScriptDriver::NodesJson(const Node& subtree) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  AppendNodes(subtree, out);
  return out;
}

int ScriptDriver::RunScript(std::istream& in) {
  // Two passes over the stream, so that a long script is never held in
  // memory; a stream that cannot seek back is read whole (up to a bound)
  // instead.
  const std::istream::pos_type start = in.tellg();
  if (start == std::istream::pos_type(-1)) {
    in.clear();
    std::string all;
    std::string line;
    bool tooLong = false;
    for (int number = 1; ReadLine(in, line, tooLong, number); ++number) {
      if (tooLong) return TooLong(number);
      if (all.size() + line.size() + 1 > kMaxScriptBytes) {
        err_ << "stowlark: the script is longer than " << (kMaxScriptBytes >> 20) << " MB" << std::endl;
        return kUnreadable;
      }
      all += line;
      all += '\n';
    }
    std::istringstream copy(all);
    // A string stream can seek, so this second call takes the two-pass path below and does not
    // recurse again.
    return RunScript(copy);
  }
  int number = 0;
  std::string line;
  bool tooLong = false;
  while (ReadLine(in, line, tooLong, number + 1)) {
    ++number;
    if (tooLong) return TooLong(number);
    bool blank = false;
    if (!ScriptCommand::Parse(line, blank) && !blank) {
      err_ << "stowlark: script line " << number << " is not a command: " << Quoted(line) << std::endl;
      return kNotACommand;
    }
  }
  if (in.bad()) return Unreadable();
  in.clear();
  in.seekg(start);
  number = 0;
  // The quit tests come before the read, so nothing after a quit command is taken from the stream.
  while (!quit_ && !Stage::QuitRequested() && ReadLine(in, line, tooLong, number + 1)) {
    ++number;
    bool blank = false;
    auto command = ScriptCommand::Parse(line, blank);
    if (blank || !command) continue;
    if (!Execute(*command, number, line)) return kStepFailed;
  }
  return in.bad() ? Unreadable() : kDone;
}

// Lines run as they are read, so commands before a bad line have already taken effect when it is
// refused. Output is flushed after each command so that whoever feeds the stream can read the
// answer before sending the next line.
int ScriptDriver::RunInteractive(std::istream& in) {
  int number = 0;
  std::string line;
  bool tooLong = false;
  while (!quit_ && !Stage::QuitRequested() && ReadLine(in, line, tooLong, number + 1)) {
    ++number;
    if (tooLong) return TooLong(number);
    bool blank = false;
    auto command = ScriptCommand::Parse(line, blank);
    if (blank) continue;
    if (!command) {
      err_ << "stowlark: script line " << number << " is not a command: " << Quoted(line) << std::endl;
      return kNotACommand;
    }
    if (!Execute(*command, number, line)) return kStepFailed;
    out_.flush();
  }
  return in.bad() ? Unreadable() : kDone;
}

int ScriptDriver::TooLong(int number) {
  err_ << "stowlark: script line " << number << " is not a command: longer than " << (kMaxLineBytes >> 10)
       << " KB" << std::endl;
  return kNotACommand;
}

int ScriptDriver::Unreadable() {
  err_ << "stowlark: the script could not be read to its end" << std::endl;
  return kUnreadable;
}

std::string ScriptDriver::Quoted(std::string_view line) {
  // Printable ASCII as it stands, everything else as \xNN (a line of binary
  // input must not reach the terminal raw); at most 200 bytes.
  static const char* hex = "0123456789abcdef";
  std::string out;
  const size_t shown = std::min<size_t>(line.size(), 200);
  for (size_t i = 0; i < shown; ++i) {
    // Unsigned, so that bytes from 0x80 up give table indices of 0 to 15 below; byte 0xE2 is
    // written as \xe2. Backslashes are doubled to keep a literal "\x" in the input distinct from
    // an escape.
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (shown < line.size()) out += "... (" + std::to_string(line.size()) + " bytes)";
  return out;
}

int ScriptDriver::RunLine(const std::string& line) {
  if (quit_ || Stage::QuitRequested()) return kDone;  // the script has stopped
  // Blank lines are counted as well, so the number matches the caller's lines for as long as the
  // script has not stopped.
  const int number = ++linesRun_;
  bool blank = false;
  auto command = ScriptCommand::Parse(line, blank);
  if (blank) return kDone;
  if (!command) {
    err_ << "stowlark: script line " << number << " is not a command: " << Quoted(line) << std::endl;
    return kNotACommand;
  }
  if (!Execute(*command, number, line)) return kStepFailed;
  out_.flush();
  return kDone;
}

// Always returns false, so that callers can report and fail in one return statement.
bool ScriptDriver::Fail(int lineNumber, const std::string& line, const std::string& why) {
  err_ << "stowlark: script line " << lineNumber << " (" << Quoted(line) << "): " << why << std::endl;
  return false;
}

Node* ScriptDriver::FindActive(const std::string& path) const { return Stage::Root().FindActive(path); }

bool ScriptDriver::WriteJson(const nlohmann::ordered_json& json, const std::string& file, int lineNumber,
                             const std::string& line) {
  // Standard output gets compact JSON, one document per line, which a reader can split by newline;
  // a file gets the indented form.
  if (file == "-") {
    out_ << json.dump() << '\n';
    out_.flush();
    return true;
  }
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f << json.dump(2) << '\n';
  // Closed before the check, because buffered data may fail to be written only now. A file that
  // never opened is caught by the same test.
  f.close();
  if (!f) return Fail(lineNumber, line, "cannot write " + file);
  return true;
}

bool ScriptDriver::Execute(const ScriptCommand& c, int lineNumber, const std::string& line) {
  using Kind = ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::Wait:
      host_.Advance(c.seconds);
      return true;
    case Kind::Frames:
      host_.Steps(c.frames);
      return true;
    case Kind::Tap:
    case Kind::Drag: {
      Node* node = FindActive(c.path);
      if (!node) return Fail(lineNumber, line, "no active node matches the path " + c.path);
      // Taken once, before the press: the drag runs along a straight line from here even if the
      // node moves with the pointer.
      const Vec2 start = node->WorldCenter();
      host_.PointerDown(start);
      if (c.kind == Kind::Drag) {
        for (int i = 1; i <= kDragFrames; ++i) {
          host_.PointerMove(Lerp(start, Vec2{c.x, c.y}, float(i) / kDragFrames));
          host_.Step();
        }
        host_.PointerUp({c.x, c.y});
      } else {
        host_.PointerUp(start);
      }
      // Pressing and releasing only deliver input; this step lets the game's frame logic respond
      // before the next command.
      host_.Step();
      return true;
    }
    case Kind::TapAt:
      host_.PointerDown({c.x, c.y});
      host_.PointerUp({c.x, c.y});
      host_.Step();
      return true;
    case Kind::Type:
      // No step follows, so frame logic reacts to the text only when a later command advances the
      // game.
      if (!Stage::TypeText(c.text)) return Fail(lineNumber, line, "no input field has the focus");
      return true;
    case Kind::KeyBack:
      host_.Back();
      host_.Step();
      return true;
    case Kind::Dump:
      return WriteJson(StateDump::Build(), c.file, lineNumber, line);
    case Kind::Nodes: {
      // Looks up with Find where tap and drag use FindActive; the "active" key of each entry tells
      // the state.
      Node* node = Stage::Root().Find(c.path);
      if (!node) return Fail(lineNumber, line, "no node matches the path " + c.path);
      return WriteJson(NodesJson(*node), c.file, lineNumber, line);
    }
    case Kind::Shot: {
      std::string why;
      if (!WriteShot(host_, c.file, why)) return Fail(lineNumber, line, "cannot write " + c.file + ": " + why);
      return true;
    }
    case Kind::Quit:
      // Only sets the flag; the loops that read lines see it before taking another one.
      quit_ = true;
      return true;
    case Kind::System: {
      std::string why;
      if (!host_.Signal(c, why)) return Fail(lineNumber, line, why);
      host_.Step();
      return true;
    }
  }
  return true;
}

}  // namespace engine
