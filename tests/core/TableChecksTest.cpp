// Range checks of the packaged tables: each fault ends start-up with one
// message naming the table, the row and the field; the packaged tables pass.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "core/IStorage.h"
#include "core/ShopSystem.h"
#include "core/SmallLevelTable.h"
#include "core/StorageSystem.h"
#include "core/TableChecks.h"

using stowlark::Json;
using stowlark::SmallLevelTable;
using stowlark::TableError;

namespace {

// Reads the table from the assets again on every call, so a test may edit the Json it gets without
// changing what the next call returns.
Json Packaged(const std::string& name) {
  auto text = engine::FileSystem::ReadFile(engine::Paths::AssetsDir() / "tables" / (name + ".json"));
  return Json::parse(text.value());
}

// Turns the edited JSON into typed rows first, as the check takes rows and not JSON. Only
// TableError is caught: a failed conversion leaves this function as its own exception and shows up
// as a failed test, not as a wrong message.
std::string CheckMessage(const Json& rows, int levels) {
  try {
    SmallLevelTable::Check(rows.get<std::vector<stowlark::SmallLevelRow>>(), levels);
  } catch (const TableError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// The baseline for the fault tests below: the unedited tables pass, so a TableError there comes
// from the edit.
TEST(TableChecks, ThePackagedTablesPass) {
  stowlark::StorageSystem storage;
  EXPECT_NO_THROW(stowlark::CheckPackagedTables(storage));
}

TEST(TableChecks, EachSmallLevelFaultNamesTheRowAndTheField) {
  // The message is a part to be found in the full text, so a case may leave out the start of it.
  // Rows count from 0 and levels from 1. Erasing row 2 moves level 1-4 up behind 1-2, hence
  // "SmallLevelId 4 after 2"; erasing row 9 takes away 1-10, so 2-1 follows 1-9; erasing from row
  // 90 on takes away the whole of level 10.
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    const char* message;
  };
  // Row 2 is level 1-3: kinds 7..10, targets 8, 9, finish 10, 7 boxes.
  const Case cases[] = {
      {"no boxes", [](Json& t) { t[2]["BoxNumber"] = 0; }, "row 2 (level 1-3) has BoxNumber 0"},
      {"negative boxes", [](Json& t) { t[2]["BoxNumber"] = -3; }, "row 2 (level 1-3) has BoxNumber -3"},
      {"100,000 boxes", [](Json& t) { t[2]["BoxNumber"] = 100000; }, "row 2 (level 1-3) has BoxNumber 100000"},
      {"none open", [](Json& t) { t[2]["UnLockBoxNumber"] = 0; }, "row 2 (level 1-3) has UnLockBoxNumber 0"},
      {"more open than boxes", [](Json& t) { t[2]["UnLockBoxNumber"] = 8; }, "has UnLockBoxNumber 8 (1..BoxNumber 7)"},
      {"negative pay boxes", [](Json& t) { t[2]["PayBoxNumber"] = -1; }, "row 2 (level 1-3) has PayBoxNumber -1"},
      {"finish beyond the chain", [](Json& t) { t[2]["TargetFinish"] = 11; }, "has TargetFinish 11 beyond the chain 7..10"},
      {"finish before the chain", [](Json& t) { t[2]["TargetFinish"] = 6; }, "row 2 (level 1-3) has Target1 8"},
      {"targets not ascending", [](Json& t) { t[2]["Target2"] = 8; }, "row 2 (level 1-3) has Target2 8"},
      {"a negative target", [](Json& t) { t[2]["Target1"] = -8; }, "row 2 (level 1-3) has Target1 -8"},
      {"a target at the finish", [](Json& t) { t[2]["Target2"] = 10; }, "row 2 (level 1-3) has Target2 10"},
      {"a used target after an unused one", [](Json& t) { t[2]["Target1"] = 0; }, "row 2 (level 1-3) has Target2 9"},
      {"no kinds", [](Json& t) { t[2]["ItemNumber"] = 0; }, "row 2 (level 1-3) has ItemNumber 0"},
      {"a missing row", [](Json& t) { t.erase(2); }, "row 2 (level 1-4) has SmallLevelId 4 after 2"},
      {"a level cut short", [](Json& t) { t.erase(9); }, "row 9 (level 2-1) follows small level 1-9"},
      {"the last level cut short", [](Json& t) { t.erase(t.size() - 1); }, "level 10 lacks small levels 10..10"},
      {"a level without rows", [](Json& t) { t.erase(t.begin() + 90, t.end()); }, "has no rows for level 10"},
      {"an empty table", [](Json& t) { t = Json::array(); }, "\"StorageItemLevelConfig\" has no rows"},
      {"a level beyond the level table", [](Json& t) { t[99]["LevelId"] = 11; }, "row 99 (level 11-10) has LevelId 11"},
  };
  for (const auto& c : cases) {
    // A fresh table for each case keeps one fault from hiding behind the fault of the case before.
    Json table = Packaged("StorageItemLevelConfig");
    c.edit(table);
    // The 10 is the number of levels the rows must cover. It makes LevelId 11 a fault, and it lets
    // the check miss level 10 when its rows are gone.
    const std::string message = CheckMessage(table, 10);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find("packaged table \"StorageItemLevelConfig\""), std::string::npos) << c.what;
  }
}

TEST(TableChecks, NegativePricesAndRepeatedCodesStopStartUp) {
  Json sdk = Packaged("SDKConfig");
  // Row 1 takes the code of row 0, and the later of the two rows is the one the message has to
  // name.
  sdk[1]["SDKString"] = sdk[0]["SDKString"];
  try {
    stowlark::CheckSDKConfig(sdk.get<std::vector<stowlark::SDKConfig>>());
    // Reached only when the check throws nothing, which would otherwise let the test pass without
    // a single expectation.
    ADD_FAILURE() << "a repeated code passed";
  } catch (const TableError& e) {
    EXPECT_NE(std::string(e.what()).find("\"SDKConfig\": row 1 repeats the code SDKString"), std::string::npos) << e.what();
  }
  // Both fields get their own table and their own shop, so the -100 in PropPrice is gone when
  // PropQuantity is tried.
  for (const char* field : {"PropPrice", "PropQuantity"}) {
    Json props = Packaged("PropConfig");
    props[1][field] = -100;
    stowlark::ShopSystem shop;
    try {
      shop.SetPropConfig(props.get<std::vector<stowlark::PropConfig>>());
      ADD_FAILURE() << field << " -100 passed";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"PropConfig\": row 1 has ") + field + " -100"), std::string::npos)
          << e.what();
    }
  }
}
