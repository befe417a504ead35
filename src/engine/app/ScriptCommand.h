#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One parsed line of an automation script (see AUTOMATION.md).
struct ScriptCommand {
  // The longest a `wait` or `frames` may advance: an hour of game time. A
  // longer one is a typo or an attack (it would run for hours), and is not
  // a command.
  static constexpr double kMaxWaitSeconds = 3600.0;
  static constexpr long kMaxFrames = 3600L * 60;

  enum class Kind { Wait, Frames, Tap, TapAt, Drag, Type, KeyBack, Dump, Nodes, Shot, Quit, System };
  // What the window system or the phone tells the game (`window ...`, `app ...`).
  enum class Signal { Minimize, Restore, Hide, Show, FocusLost, FocusGained, Resize, Background, Foreground, LowMemory, Terminate };

  Kind kind = Kind::Quit;
  double seconds = 0.0;  // wait
  long frames = 0;       // frames
  std::string path;      // tap, drag, nodes
  float x = 0.0f;        // tapat, drag
  float y = 0.0f;
  std::string text;      // type
  std::string file;      // dump, nodes, shot ("-" = standard output)
  Signal signal = Signal::Minimize;  // system
  int width = 0;         // window resize, in window points
  int height = 0;

  // Parses one line. `blank` is set for lines to skip (empty, "# ..."), and
  // nothing is returned for a line that is not a command.
  static std::optional<ScriptCommand> Parse(std::string_view line, bool& blank);
  // The words that name a signal in a script ("window minimize").
  static const char* SignalWords(Signal signal);
};

}  // namespace engine
