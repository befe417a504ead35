// The decoration sets: every building is a template whose first image is its
// base and whose further images are its pieces (a building with one image
// could never be finished), all sprites and outlines exist, and the sets
// together are sized against the fragments the puzzle pays.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContentFiles.h"
#include "engine/assets/LayoutLoader.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace contenttest {
namespace {

// What is wrong with one building template; empty when it can be built.
std::vector<std::string> BuildingProblems(const engine::Node& building) {
  std::vector<std::string> problems;
  // Recorded without returning, so a building with a single image still has that base checked
  // below.
  if (building.ChildCount() < 2) problems.push_back("has " + std::to_string(building.ChildCount()) + " image(s), needs a base and a piece");
  std::set<std::pair<int, int>> places;
  for (size_t k = 0; k < building.ChildCount(); ++k) {
    const engine::Node& child = *building.Child(k);
    const std::string what = k == 0 ? "its base" : "piece " + std::to_string(k);
    auto* image = child.GetComponent<engine::Image>();
    if (!image) {
      // The child is skipped after this, so it counts as one problem and takes no place among the
      // pieces.
      problems.push_back(what + " (" + child.name + ") has no image");
      continue;
    }
    if (image->sprite.empty() || !InCatalogue(image->sprite))
      problems.push_back(what + " names sprite \"" + image->sprite + "\", not in the catalogue");
    if (!child.ActiveSelf()) problems.push_back(what + " is hidden in the template");
    // The base is exempt from both position checks: it neither has to lie within the building nor
    // blocks a piece at the same spot.
    if (k == 0) continue;
    // A piece must lie on the building, and two pieces on one place would
    // take each other's drops.
    const engine::Vec2 p = child.anchoredPosition;
    // Positions are measured from the building's centre: a size of 600 × 560 allows x from -300 to
    // 300 and y from -280 to 280, edges included.
    const engine::Vec2 half = building.sizeDelta * 0.5f;
    if (p.x < -half.x || p.x > half.x || p.y < -half.y || p.y > half.y) problems.push_back(what + " lies off the building");
    // Places are cells of 20 units, truncated toward zero: (10, 10) and (12, 12) both fall in cell
    // (0, 0), while x = -100 and x = 100 give cells -5 and 5.
    if (!places.emplace(static_cast<int>(p.x / 20), static_cast<int>(p.y / 20)).second)
      problems.push_back(what + " shares its place with another piece");
  }
  return problems;
}

std::unique_ptr<engine::Node> Build(const char* json) {
  std::string error;
  auto node = engine::LayoutLoader::Build(nlohmann::json::parse(json), &error);
  // EXPECT rather than ASSERT, because ASSERT only works in functions returning void; the caller
  // has to stop on a null node itself.
  EXPECT_TRUE(node) << error;
  return node;
}

TEST(DecorationContent, TheBuildingCheckRefusesBuildingsThatCannotBeFinished) {
  struct Case {
    const char* what;
    const char* layout;
    size_t problems;
  };
  // The expected figure is the number of messages, not of faulty pieces. In the last case the
  // piece at (12, 12) repeats the cell of (10, 10) and the one at x = 400 exceeds the half width
  // of 300, which makes 2.
  const Case cases[] = {
      {"base and two pieces",
       R"({"size":[600,560],"children":[{"components":[{"type":"Image","sprite":"fitmentRoom01"}]},
          {"pos":[-100,0],"components":[{"type":"Image","sprite":"coinIMG"}]},
          {"pos":[100,0],"components":[{"type":"Image","sprite":"coinIMG"}]}]})",
       0},
      {"a single image", R"({"size":[600,560],"children":[{"components":[{"type":"Image","sprite":"fitmentRoom01"}]}]})", 1},
      {"a piece without an image",
       R"({"size":[600,560],"children":[{"components":[{"type":"Image","sprite":"fitmentRoom01"}]},{"name":"x"}]})", 1},
      {"an unknown sprite",
       R"({"size":[600,560],"children":[{"components":[{"type":"Image","sprite":"fitmentRoom01"}]},
          {"components":[{"type":"Image","sprite":"noSuchSprite"}]}]})",
       1},
      {"two pieces on one place, one off the building",
       R"({"size":[600,560],"children":[{"components":[{"type":"Image","sprite":"fitmentRoom01"}]},
          {"pos":[10,10],"components":[{"type":"Image","sprite":"coinIMG"}]},
          {"pos":[12,12],"components":[{"type":"Image","sprite":"coinIMG"}]},
          {"pos":[400,0],"components":[{"type":"Image","sprite":"coinIMG"}]}]})",
       2},
  };
  for (const auto& c : cases) {
    auto node = Build(c.layout);
    ASSERT_TRUE(node);
    EXPECT_EQ(BuildingProblems(*node).size(), c.problems) << c.what;
  }
}

TEST(DecorationContent, EverySetHasABuildableBuildingAnOutlineAndAName) {
  const auto collections = ReadJson("tables/FitmentCollectionConfig.json");
  const auto sets = ReadJson("tables/FitmentLevelConfig.json");
  ASSERT_TRUE(sets.is_array());
  ASSERT_GE(sets.size(), 2u);
  int counted = 0;
  for (const auto& c : collections) {
    counted += c["CollectionNumber"].get<int>();
    EXPECT_FALSE(c["FitmentCollectionName"].get<std::string>().empty());
  }
  // The collections' sizes must add up to the set table, so adding a set also means raising one
  // collection's CollectionNumber.
  EXPECT_EQ(counted, static_cast<int>(sets.size()));
  int pieces = 0;
  for (const auto& row : sets) {
    const std::string address = row["FitmentBuildingAddress"];
    SCOPED_TRACE(address);
    EXPECT_TRUE(InCatalogue(row["FitmentBuildingLine"].get<std::string>())) << "outline";
    EXPECT_FALSE(row["FitmentBuildingName"].get<std::string>().empty());
    auto building = engine::Resources::Template(address);
    // Stops the test here, since the checks below dereference the template.
    ASSERT_TRUE(building) << "no layout " << address;
    for (const auto& p : BuildingProblems(*building)) ADD_FAILURE() << p;
    // The first child is the base, which is not paid for: a template of 9 images adds 8 pieces.
    pieces += static_cast<int>(building->ChildCount()) - 1;
  }
  // The fragments of the 100 small levels without adverts (160) and the
  // rewards of all sets but the last (10 each) about pay for the pieces
  // (tools/decoration/make_decoration.py).
  const int income = 160 + 10 * (static_cast<int>(sets.size()) - 1);
  // The pieces may cost at most the income and at least 80 % of it. With 11 sets the income is 160
  // + 100 = 260, so 208 to 260 pieces pass.
  EXPECT_LE(pieces, income);
  EXPECT_GE(pieces, income * 8 / 10);
}

// An activity's two buildings can be built, every piece lies wholly on its
// building, the door fills its frame closed and open (a square glyph in a
// tall frame left a gap round it), the sign has a text for the shop's name,
// and the piece counts stay those saved games number their records by.
TEST(DecorationContent, EveryActivityHasItsBuildingsADoorThatFillsItsFrameAndItsSavedPieceCount) {
  // Outdoor and indoor pieces per activity: records N + j of saves made so far.
  const std::vector<std::pair<size_t, size_t>> saved = {{7, 10}, {7, 11}, {7, 12}};
  const auto rows = ReadJson("tables/FitmentActivityConfig.json");
  ASSERT_EQ(rows.size(), saved.size());
  auto aspect = [](const std::string& sprite) {
    const auto& entry = Catalogue()[sprite];
    return entry["w"].get<float>() / entry["h"].get<float>();
  };
  for (size_t a = 0; a < rows.size(); ++a) {
    const auto& row = rows[a];
    SCOPED_TRACE(row["FitmentActivityBuildingName"].get<std::string>());
    auto outdoor = engine::Resources::Template(row["FitmentActivityBuildingAddress"]);
    auto indoor = engine::Resources::Template(row["FitmentActivityIndoorBuildingAddress"]);
    ASSERT_TRUE(outdoor && indoor);
    EXPECT_EQ(outdoor->ChildCount() - 1, saved[a].first);
    EXPECT_EQ(indoor->ChildCount() - 1, saved[a].second);
    for (const engine::Node* building : {outdoor.get(), indoor.get()}) {
      for (const auto& p : BuildingProblems(*building)) ADD_FAILURE() << building->name << ": " << p;
      const engine::Vec2 half = building->sizeDelta * 0.5f;
      for (size_t k = 1; k < building->ChildCount(); ++k) {
        const engine::Node& piece = *building->Child(k);
        const engine::Vec2 p = piece.anchoredPosition, s = piece.sizeDelta * 0.5f;
        EXPECT_TRUE(p.x - s.x >= -half.x && p.x + s.x <= half.x && p.y - s.y >= -half.y && p.y + s.y <= half.y)
            << building->name << " piece " << k << " reaches off the building";
      }
    }
    EXPECT_TRUE(InCatalogue(row["FitmentActivityIndoorBuildingLine"].get<std::string>()));
    const engine::Node* door = outdoor->Child(row["FitmentActivityBuildingChangeNumber"].get<size_t>());
    ASSERT_NE(door, nullptr);
    const float frame = door->sizeDelta.x / door->sizeDelta.y;
    EXPECT_NEAR(aspect(door->GetComponent<engine::Image>()->sprite), frame, 0.01f) << "the closed door";
    EXPECT_NEAR(aspect(row["FitmentActivityBuildingChangeAddress"]), frame, 0.01f) << "the open door";
    const engine::Node* sign = outdoor->Find("base/signText");
    EXPECT_TRUE(sign && sign->GetComponent<engine::Text>()) << "the sign has a place for the name";
  }
}

TEST(DecorationContent, PackagedDefaultsOpenTheFirstSetOnly) {
  const auto sets = ReadJson("tables/FitmentLevelConfig.json");
  const auto saved = ReadJson("tables/FitmentLevelData.json");
  // Must hold before the loop, which reads sets[i] with an index bounded only by saved.
  ASSERT_EQ(saved.size(), sets.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    // IDs count from 1 in row order, so a reordered table fails even when its IDs are complete.
    EXPECT_EQ(saved[i]["FitmentLevelID"], i + 1);
    // Mind the polarity: the first set, the open one, carries 1 in FitmentLevelLocked and the
    // others carry 0.
    EXPECT_EQ(saved[i]["FitmentLevelLocked"], i == 0 ? 1 : 0);
    EXPECT_EQ(saved[i]["FitmentCollectionID"], sets[i]["FitmentCollectionID"]);
  }
  // Exactly an empty array; an empty object or null would not compare equal.
  EXPECT_EQ(ReadJson("tables/FitmentData.json"), nlohmann::json::array());
  EXPECT_EQ(ReadJson("tables/FitmentActivityData.json").size(), ReadJson("tables/FitmentActivityConfig.json").size());
}

}  // namespace
}  // namespace contenttest
