// Inputs the fuzz targets found faults with (tests/fuzz), one row each:
// each must now end in a parsed value or a handled rejection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/ScriptCommand.h"

namespace reliability {
namespace {

struct ScriptLineCase {
  const char* line;
  bool parses;
};

// fuzz_script_command: a coordinate beyond the float range became an
// infinite canvas point, which no line can write back.
const ScriptLineCase kScriptLines[] = {
    {"tapat 1e300 5", false},
    {"tapat 5 -1e39", false},
    {"drag **/btnStart 3.5e38 0", false},
    {"tapat 3.4e38 -3.4e38", true},
};

TEST(FuzzFindings, ScriptCoordinatesStayFinite) {
  for (const auto& c : kScriptLines) {
    bool blank = true;
    auto command = engine::ScriptCommand::Parse(c.line, blank);
    EXPECT_FALSE(blank) << c.line;
    ASSERT_EQ(command.has_value(), c.parses) << c.line;
    if (command) {
      EXPECT_TRUE(std::isfinite(command->x) && std::isfinite(command->y)) << c.line;
    }
  }
}

}  // namespace
}  // namespace reliability
