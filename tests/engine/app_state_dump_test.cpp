/*
 * Registers named sections, each a function that yields JSON, and compares the whole dump as text,
 * so that the order of sections counts as well as their content.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"

namespace {

using engine::StateDump;

TEST(StateDump, SectionsKeepRegistrationOrderAndReplacingKeepsThePlace) {
  StateDump::Clear();
  int calls = 0;
  StateDump::Register("time", [] { return nlohmann::ordered_json(1.5); });
  StateDump::Register("player", [] { return nlohmann::ordered_json::object(); });
  StateDump::Register("sounds", [&] {
    ++calls;
    return nlohmann::ordered_json::array({"clickSound"});
  });
  // The second "player" takes the first one's place between time and sounds.
  StateDump::Register("player", [] { return nlohmann::ordered_json({{"Coin", 500}}); });
  const auto dump = StateDump::Build();
  EXPECT_EQ(dump.dump(), R"({"time":1.5,"player":{"Coin":500},"sounds":["clickSound"]})");
  // The function ran for the one build and not on registration.
  EXPECT_EQ(calls, 1);
  StateDump::Unregister("player");
  EXPECT_EQ(StateDump::Build().dump(), R"({"time":1.5,"sounds":["clickSound"]})");
  StateDump::Clear();
  EXPECT_EQ(StateDump::Build().dump(), "{}");
}

}  // namespace
