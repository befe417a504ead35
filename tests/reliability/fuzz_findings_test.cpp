// Inputs the fuzz targets found faults with (tests/fuzz), one row each:
// each must now end in a parsed value or a handled rejection.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "core/PlayerRecords.h"
#include "engine/app/ScriptCommand.h"
#include "puzzle/BoardRecords.h"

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

// fuzz_save_envelope and fuzz_tables: a number outside int's range in an
// int or enumeration field was converted with undefined behaviour (UBSan:
// "5.55556e+73 is outside the range of representable values of type
// 'int'"), or wrapped (4294967796 read as 500). Such a field is now an
// error that names it.
struct NumberCase {
  const char* json;
  bool parses;
  int value;  // PlayerPrice when it parses
};

const NumberCase kNumbers[] = {
    {R"({"PlayerPrice":5.55556e+73})", false, 0},
    {R"({"PlayerPrice":1e20})", false, 0},
    {R"({"PlayerPrice":4294967796})", false, 0},
    {R"({"PlayerPrice":-2147483649})", false, 0},
    {R"({"PlayerPrice":18446744073709551615})", false, 0},
    {R"({"PlayerPrice":2.5})", false, 0},
    {R"({"PlayerPrice":"12"})", false, 0},
    {R"({"PlayerPrice":2147483647})", true, 2147483647},
    {R"({"PlayerPrice":-2147483648})", true, -2147483648},
    {R"({"PlayerPrice":3.0})", true, 3},
};

TEST(FuzzFindings, IntFieldsTakeWholeNumbersOfTheirRangeOnly) {
  for (const auto& c : kNumbers) {
    stowlark::PlayerData record;
    try {
      record = stowlark::Json::parse(c.json).get<stowlark::PlayerData>();
      EXPECT_TRUE(c.parses) << c.json << " parsed as " << record.PlayerPrice;
      EXPECT_EQ(record.PlayerPrice, c.value) << c.json;
    } catch (const std::exception& e) {
      EXPECT_FALSE(c.parses) << c.json << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("PlayerPrice"), std::string::npos) << e.what();
    }
  }
  // Enumeration fields likewise.
  EXPECT_THROW(stowlark::Json::parse(R"({"BoxState":1e300})").get<stowlark::StorageBox>(), std::out_of_range);
  EXPECT_THROW(stowlark::Json::parse(R"({"ItemState":-9e18})").get<stowlark::StorageItemConfig>(), std::out_of_range);
}

}  // namespace
}  // namespace reliability
