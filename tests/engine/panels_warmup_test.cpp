#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets_temp_package.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Node.h"

namespace {

using engine::LayoutWarmup;
using engine::Node;

TEST(LayoutWarmup, HandsOverEachQueuedLayoutAsItWouldOpenAFewNodesAFrame) {
  engine::TempAssets assets;
  assets.Write("layouts/Menu.json", R"({"name": "Menu", "anchors": "stretch", "size": [0, 0], "active": false,
    "children": [{"name": "bar", "anchors": "top-stretch", "size": [0, 100]},
                 {"name": "later", "active": false, "children": [{"name": "inLater"}]}]})");
  LayoutWarmup::Clear();
  LayoutWarmup::Options popup;
  popup.layer = engine::Layer::Popup;
  popup.hidden = true;
  popup.complete = [](Node& tree) { tree.CreateChild("added"); };
  LayoutWarmup::Add("Menu");
  LayoutWarmup::Add("Missing");
  LayoutWarmup::Add("Menu", popup);  // queued already
  EXPECT_EQ(LayoutWarmup::Queued(), 2u);

  const engine::Rect canvas = engine::PanelService::Instance().UIRoot().WorldRect();
  std::vector<std::string> seen;
  const auto prepare = [&](const Node& node) {
    seen.push_back(node.name);
    if (node.name != "Menu") return;
    seen.push_back(node.Parent()->name);
    // Laid out over the canvas as the opened panel is, the bar as wide.
    EXPECT_EQ(node.WorldRect(), canvas);
    const Node* bar = node.FindChild("bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->WorldRect().w, canvas.w);
  };
  const auto busy = [] { return false; };
  const auto idle = [] { return true; };

  // A busy frame takes one node, the next the rest of what shows.
  EXPECT_TRUE(LayoutWarmup::Next(prepare, busy));
  EXPECT_EQ(seen, (std::vector<std::string>{"Menu", "Common"}));
  LayoutWarmup::Add("Menu", popup);  // being handed over
  EXPECT_EQ(LayoutWarmup::Queued(), 2u);
  EXPECT_TRUE(LayoutWarmup::Next(prepare, idle));
  EXPECT_EQ(seen, (std::vector<std::string>{"Menu", "Common", "bar"}));
  EXPECT_FALSE(LayoutWarmup::Next(prepare, idle));  // the missing one is skipped
  EXPECT_EQ(LayoutWarmup::Queued(), 0u);

  // Hidden nodes come after the shown ones, the completed parts with them.
  seen.clear();
  LayoutWarmup::Add("Menu", popup);
  EXPECT_TRUE(LayoutWarmup::Next(prepare, idle));
  EXPECT_EQ(seen, (std::vector<std::string>{"Menu", "Popup", "bar", "added", "later", "inLater"}));
  EXPECT_FALSE(LayoutWarmup::Next(prepare, idle));
}

// The screen that owns a layout says how it is completed; whoever names
// it next gets that, unless they give a completion of their own.
TEST(LayoutWarmup, TheOwnersCompletionRunsUnlessTheCallerGivesOne) {
  engine::TempAssets assets;
  assets.Write("layouts/Menu.json", R"({"name": "Menu", "anchors": "stretch", "size": [0, 0]})");
  LayoutWarmup::Clear();
  LayoutWarmup::Options given;
  given.complete = [](Node& tree) { tree.CreateChild("given"); };
  const struct {
    const char* label;
    bool owned;  // the owner's completion is set
    bool give;
    std::vector<std::string> seen;
  } cases[] = {
      {"owner's", true, false, {"Menu", "owned"}},
      {"caller's", true, true, {"Menu", "given"}},
      {"removed", false, false, {"Menu"}},
  };
  for (const auto& c : cases) {
    LayoutWarmup::SetCompletion("Menu", c.owned ? [](Node& tree) { tree.CreateChild("owned"); }
                                                : std::function<void(Node&)>());
    LayoutWarmup::Add("Menu", c.give ? given : LayoutWarmup::Options());
    std::vector<std::string> seen;
    EXPECT_TRUE(LayoutWarmup::Next([&](const Node& node) { seen.push_back(node.name); }, [] { return true; }));
    EXPECT_EQ(seen, c.seen) << c.label;
  }
  LayoutWarmup::SetCompletion("Menu", {});
}

}  // namespace
