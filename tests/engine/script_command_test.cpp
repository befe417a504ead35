#include <gtest/gtest.h>

#include "engine/app/ScriptCommand.h"

namespace {

using engine::ScriptCommand;
using Kind = ScriptCommand::Kind;

TEST(ScriptCommand, ParsesEveryCommandWithItsArguments) {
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

TEST(ScriptCommand, SkipsBlankAndCommentLines) {
  for (const char* line : {"", "   ", "# wait 3", "  # note", "\r"}) {
    bool blank = false;
    EXPECT_FALSE(ScriptCommand::Parse(line, blank)) << line;
    EXPECT_TRUE(blank) << line;
  }
}

TEST(ScriptCommand, RejectsWhatIsNotACommand) {
  for (const char* line : {"jump", "wait", "wait soon", "wait -1", "wait 1 2", "frames 1.5", "frames -3", "tap",
                           "tap a b", "tapat 1", "tapat x 2", "drag a 1", "key home", "key", "dump", "nodes a",
                           "shot", "quit now", "type", "Wait 1", "wait nan", "wait inf"}) {
    bool blank = true;
    EXPECT_FALSE(ScriptCommand::Parse(line, blank)) << line;
    EXPECT_FALSE(blank) << line;
  }
}

}  // namespace
