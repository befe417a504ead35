/*
 * Feeds single script lines to ScriptCommand::Parse and checks what comes back: a filled command,
 * or an empty result whose "blank" output tells a line to skip from a line that is wrong. Each
 * test walks a table, so a new command or signal is covered by adding a row. No engine state is
 * set up, since these tests need nothing but the text of a line.
 */
#include <gtest/gtest.h>

#include "engine/app/ScriptCommand.h"

namespace {

using engine::ScriptCommand;
using Kind = ScriptCommand::Kind;

TEST(ScriptCommand, ParsesEveryCommandWithItsArguments) {
  // One row holds the input and all the fields a command can fill. Fields that a command does not
  // use are expected at zero or empty, so "wait 0.75" must leave frames, path, x, y, text and file
  // untouched.
  struct Case {
    const char* line;
    Kind kind;
    double seconds;
    long frames;
    const char* path;
    float x, y;
    const char* text;
    const char* file;
  } cases[] = {
      {"wait 0.75", Kind::Wait, 0.75, 0, "", 0, 0, "", ""},
      {"wait 2", Kind::Wait, 2, 0, "", 0, 0, "", ""},
      {"frames 12", Kind::Frames, 0, 12, "", 0, 0, "", ""},
      {"tap **/storageBoxGenerator/[2]", Kind::Tap, 0, 0, "**/storageBoxGenerator/[2]", 0, 0, "", ""},
      {"tapat 360 780.5", Kind::TapAt, 0, 0, "", 360, 780.5f, "", ""},
      {"drag a/b -10 20", Kind::Drag, 0, 0, "a/b", -10, 20, "", ""},
      {"type  GIFT 2026 ", Kind::Type, 0, 0, "", 0, 0, "GIFT 2026", ""},
      {"key back", Kind::KeyBack, 0, 0, "", 0, 0, "", ""},
      {"dump -", Kind::Dump, 0, 0, "", 0, 0, "", "-"},
      {"nodes StartPanel out.json", Kind::Nodes, 0, 0, "StartPanel", 0, 0, "", "out.json"},
      {"shot /tmp/a.png", Kind::Shot, 0, 0, "", 0, 0, "", "/tmp/a.png"},
      {"  quit\r", Kind::Quit, 0, 0, "", 0, 0, "", ""},
  };
  for (const auto& c : cases) {
    // Starts at the opposite of the expected value, so the check below passes just when Parse
    // writes the flag itself.
    bool blank = true;
    auto parsed = ScriptCommand::Parse(c.line, blank);
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_FALSE(blank);
    EXPECT_EQ(parsed->kind, c.kind) << c.line;
    EXPECT_DOUBLE_EQ(parsed->seconds, c.seconds) << c.line;
    EXPECT_EQ(parsed->frames, c.frames) << c.line;
    EXPECT_EQ(parsed->path, c.path) << c.line;
    EXPECT_FLOAT_EQ(parsed->x, c.x) << c.line;
    EXPECT_FLOAT_EQ(parsed->y, c.y) << c.line;
    EXPECT_EQ(parsed->text, c.text) << c.line;
    EXPECT_EQ(parsed->file, c.file) << c.line;
  }
}

TEST(ScriptCommand, ParsesWindowAndAppSignals) {
  using Signal = ScriptCommand::Signal;
  // Width and height belong to "window resize"; the other signals must leave both at 0.
  const struct {
    const char* line;
    Signal signal;
    int width, height;
  } cases[] = {
      {"window minimize", Signal::Minimize, 0, 0},     {"window restore", Signal::Restore, 0, 0},
      {"window hide", Signal::Hide, 0, 0},             {"window show", Signal::Show, 0, 0},
      {"window blur", Signal::FocusLost, 0, 0},        {"window focus", Signal::FocusGained, 0, 0},
      {"window resize 300 650", Signal::Resize, 300, 650},
      {"app background", Signal::Background, 0, 0},    {"app foreground", Signal::Foreground, 0, 0},
      {"app lowmemory", Signal::LowMemory, 0, 0},      {" app terminate ", Signal::Terminate, 0, 0},
  };
  for (const auto& c : cases) {
    bool blank = true;
    auto parsed = ScriptCommand::Parse(c.line, blank);
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_EQ(parsed->kind, Kind::System) << c.line;
    EXPECT_EQ(parsed->signal, c.signal) << c.line;
    EXPECT_EQ(parsed->width, c.width) << c.line;
    EXPECT_EQ(parsed->height, c.height) << c.line;
  }
}

TEST(ScriptCommand, SkipsBlankAndCommentLines) {
  // Leading spaces before "#" and a lone carriage return, as left by CRLF line ends, also count as
  // blank.
  for (const char* line : {"", "   ", "# wait 3", "  # note", "\r"}) {
    bool blank = false;
    EXPECT_FALSE(ScriptCommand::Parse(line, blank)) << line;
    EXPECT_TRUE(blank) << line;
  }
}

TEST(ScriptCommand, RejectsWhatIsNotACommand) {
  // Covers missing, surplus and malformed arguments, and signals given to the wrong group, such as
  // "window background". Names are case-sensitive, so "Wait 1" fails. Numbers must be finite,
  // which rules out "nan" and "inf", and a resize is bounded: 300 by 650 parses, while a width of
  // 10 or a height of 9000 does not.
  for (const char* line : {"jump", "wait", "wait soon", "wait -1", "wait 1 2", "frames 1.5", "frames -3", "tap",
                           "tap a b", "tapat 1", "tapat x 2", "drag a 1", "key home", "key", "dump", "nodes a",
                           "shot", "quit now", "type", "Wait 1", "wait nan", "wait inf", "window",
                           "window close", "window minimize now", "window resize", "window resize 300",
                           "window resize 300 650 1", "window resize 10 650", "window resize 300 9000",
                           "window resize -300 650", "app", "app sleep", "app lowmemory 1", "window background"}) {
    bool blank = true;
    EXPECT_FALSE(ScriptCommand::Parse(line, blank)) << line;
    // A false flag here is what lets a caller report the line instead of skipping it as a comment.
    EXPECT_FALSE(blank) << line;
  }
}

}  // namespace
