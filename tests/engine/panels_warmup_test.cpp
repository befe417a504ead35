#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets_temp_package.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Node.h"

namespace {

using engine::LayoutWarmup;
using engine::Node;

struct Seen {
  std::string name, layer;
  bool hidden = false;
  bool completed = false;
  engine::Rect rect, bar;
};

TEST(LayoutWarmup, BuildsEachQueuedLayoutOnceAsItWouldOpenAndSkipsMissingOnes) {
  engine::TempAssets assets;
  assets.Write("layouts/Menu.json", R"({"name": "Menu", "anchors": "stretch", "size": [0, 0], "active": false,
    "children": [{"name": "bar", "anchors": "top-stretch", "size": [0, 100]}]})");
  LayoutWarmup::Clear();
  LayoutWarmup::Options popup;
  popup.layer = engine::Layer::Popup;
  popup.hidden = true;
  popup.complete = [](Node& tree) { tree.CreateChild("added"); };
  LayoutWarmup::Add("Menu");
  LayoutWarmup::Add("Missing");
  LayoutWarmup::Add("Menu", popup);  // queued already
  EXPECT_EQ(LayoutWarmup::Queued(), 2u);

  std::vector<Seen> seen;
  const auto prepare = [&](const Node& tree, bool hidden) {
    const Node* bar = tree.FindChild("bar");
    seen.push_back({tree.name, tree.Parent()->name, hidden, tree.FindChild("added") != nullptr, tree.WorldRect(),
                    bar ? bar->WorldRect() : engine::Rect{}});
  };
  EXPECT_TRUE(LayoutWarmup::Next(prepare));
  EXPECT_TRUE(LayoutWarmup::Next(prepare));  // the missing layout, skipped
  EXPECT_FALSE(LayoutWarmup::Next(prepare));
  LayoutWarmup::Add("Menu", popup);
  EXPECT_TRUE(LayoutWarmup::Next(prepare));

  const engine::Rect canvas = engine::PanelService::Instance().UIRoot().WorldRect();
  ASSERT_EQ(seen.size(), 2u);
  const struct {
    const char* layer;
    bool hidden, completed;
  } expected[] = {{"Common", false, false}, {"Popup", true, true}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(seen[i].name, "Menu");
    EXPECT_EQ(seen[i].layer, expected[i].layer);
    EXPECT_EQ(seen[i].hidden, expected[i].hidden);
    EXPECT_EQ(seen[i].completed, expected[i].completed);
    // Laid out over the canvas as the opened panel is: the bar as wide.
    EXPECT_EQ(seen[i].rect, canvas);
    EXPECT_EQ(seen[i].bar.x, canvas.x);
    EXPECT_EQ(seen[i].bar.w, canvas.w);
    EXPECT_EQ(seen[i].bar.h, 100.0f);
  }
}

}  // namespace
