/*
 * Drives the one PanelService instance through two small panels whose hooks write to a shared log,
 * so that a case can compare a whole sequence of calls with one vector. The fixture writes the
 * shop's layout, resets the service and empties the log before a case runs, and resets the service
 * again after it. Time moves by hand through Frame::Step, since first activation and the
 * destruction of a closed panel wait for a step. The last case leaves panels aside and checks how
 * the canvas maps to windows of different shapes, from pixels to canvas units and back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets_temp_package.h"
#include "engine/framework/BindableProperty.h"
#include "engine/panels/PanelService.h"
#include "engine/app/Frame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

struct GreetingData : PanelData {
  std::string greeting;
};

// Static, so the value carries over from one case to the next; a case that depends on the number
// sets it first.
BindableProperty<int>& Coins() {
  static BindableProperty<int> coins(0);
  return coins;
}

class ShopPanel : public Panel {
 public:
  // Starts at -1, which differs from the property's initial 0, so a callback that never ran would
  // show.
  int seenCoins = -1;

 protected:
  void OnInit(PanelData* data) override {
    // A cast of null gives null, so opening without data logs "init none" instead of failing.
    auto* d = dynamic_cast<GreetingData*>(data);
    Log().push_back("init " + (d ? d->greeting : std::string("none")));
    // The callback captures this, so the registration must not outlive the panel.
    UnregisterWhenDestroyed(Coins().RegisterWithInitValue([this](const int& c) { seenCoins = c; }));
    Root().Find("close")->GetComponent<Button>()->onClick.AddListener([this] { Close(); });
  }
  void OnOpen(PanelData*) override { Log().push_back("open"); }
  void OnFirstActivation() override { Log().push_back("first activation"); }
  void OnShow() override { Log().push_back("show"); }
  void OnHide() override { Log().push_back("hide"); }
  void OnDestroy() override { Log().push_back("destroy"); }
};

class TipsPanel : public Panel {
 public:
  bool takesBack = true;

 protected:
  // The result tells the service whether the press was consumed. Close runs here while the service
  // is still handling that press.
  bool OnBack() override {
    Log().push_back("back tips");
    if (takesBack) Close();
    return takesBack;
  }
};

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // OnInit uses the close node and its Button without a null check, so this file must exist,
    // with both in it, before a ShopPanel opens.
    assets.Write("layouts/ShopPanel.json", R"({"anchors": "stretch", "children": [
      {"name": "close", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    Service().Reset();
    // Cleared after the reset, so that hooks run by the reset leave no entries for the case.
    Log().clear();
  }
  void TearDown() override { Service().Reset(); }
  static PanelService& Service() { return PanelService::Instance(); }
  TempAssets assets;
};

TEST_F(PanelTest, LifecycleHooksRunInOrder) {
  auto data = std::make_shared<GreetingData>();
  data->greeting = "hello";
  ShopPanel* shop = Service().Open<ShopPanel>(data, Layer::Popup);
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->Name(), "ShopPanel");
  EXPECT_EQ(shop->Root().Parent(), &Service().LayerNode(Layer::Popup));
  EXPECT_EQ(Service().UIRoot().Find("Popup/ShopPanel/close"), shop->Root().Find("close"));
  EXPECT_EQ(shop->DataAs<GreetingData>(), data.get());
  EXPECT_EQ(Service().Get<ShopPanel>(), shop);
  // No first activation yet: it comes with the first frame step.
  EXPECT_EQ(Log(), (std::vector<std::string>{"init hello", "open", "show"}));

  Frame::Step(1.0 / 60);
  Frame::Step(1.0 / 60);  // first activation once only
  Service().Hide<ShopPanel>();
  EXPECT_FALSE(shop->Root().ActiveSelf());
  Service().Show<ShopPanel>();
  EXPECT_EQ(Service().Open<ShopPanel>(), shop);  // opening again reuses it
  // The second Open adds just "open": the panel is already built and visible, so neither init nor
  // show runs again.
  EXPECT_EQ(Log(), (std::vector<std::string>{"init hello", "open", "show", "first activation", "hide", "show", "open"}));
}

TEST_F(PanelTest, ClosingIsDeferredAndDropsNodesAndRegistrations) {
  ShopPanel* shop = Service().Open<ShopPanel>();
  Coins().SetValue(5);
  EXPECT_EQ(shop->seenCoins, 5);
  EXPECT_EQ(Coins().CallbackCount(), 1u);
  // The reference turns false once the node is destroyed, which a raw pointer could not tell.
  // After the step below, shop must not be used.
  NodeRef root(&shop->Root());

  // The panel closes itself from its own button's handler.
  Service().Input().PointerDown(root->Find("close")->WorldCenter());
  Service().Input().PointerUp(root->Find("close")->WorldCenter());
  EXPECT_EQ(Service().Get<ShopPanel>(), nullptr);
  EXPECT_TRUE(root);  // still there until the frame ends
  EXPECT_FALSE(root->ActiveSelf());
  Frame::Step(1.0 / 60);
  EXPECT_FALSE(root);
  EXPECT_EQ(Coins().CallbackCount(), 0u);
  EXPECT_EQ(Log().back(), "destroy");
  EXPECT_TRUE(Service().OpenPanels().empty());
}

TEST_F(PanelTest, LayersOrderPanelsAndBackGoesTopDown) {
  ShopPanel* shop = Service().Open<ShopPanel>(nullptr, Layer::Common);
  TipsPanel* tips = Service().Open<TipsPanel>(nullptr, Layer::Top);  // no layout: opens empty
  ASSERT_TRUE(tips);
  // The list runs from the lower layer to the upper one; back is offered the other way round.
  auto open = Service().OpenPanels();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0], shop);
  EXPECT_EQ(open[1], tips);
  Log().clear();
  EXPECT_TRUE(Service().Input().Back());
  EXPECT_EQ(Log(), std::vector<std::string>{"back tips"});
  Frame::Step(1.0 / 60);
  EXPECT_EQ(Service().Get<TipsPanel>(), nullptr);
  EXPECT_FALSE(Service().HandleBack());  // the shop does not take it
}

TEST_F(PanelTest, ScriptPathsMayLeaveOutTheLayer) {
  ShopPanel* shop = Service().Open<ShopPanel>(nullptr, Layer::Popup);
  Node* close = shop->Root().Find("close");
  struct Case {
    const char* path;
    Node* expected;
  } cases[] = {{"Popup/ShopPanel/close", close}, {"ShopPanel/close", close}, {"**/close", close},
               {"Common/ShopPanel/close", nullptr}, {"ShopPanel/missing", nullptr}};
  // A path that names the wrong layer finds nothing: there is no fallback to the layer that does
  // hold the panel.
  for (auto& c : cases) EXPECT_EQ(Service().FindActive(c.path), c.expected) << c.path;
  shop->Hide();
  EXPECT_EQ(Service().FindActive("ShopPanel/close"), nullptr);
  EXPECT_EQ(Service().Find("ShopPanel/close"), close);
}

TEST_F(PanelTest, CanvasFitsAnyWindow) {
  // Portrait windows are matched on width and grow the canvas in height;
  // wider or shorter ones show the whole canvas, centred, with room beside.
  struct Case {
    int w, h;
    float scale, canvasHeight, side;
  } cases[] = {{720, 1560, 1, 1560, 0},       {405, 1000, 0.5625f, 1777.778f, 0},
               {405, 877, 877.0f / 1560, 1560, 0.2052f},  // a hair wider than the reference
               {1080, 2400, 1.5f, 1600, 0},   {1000, 700, 700.0f / 1560, 1560, 754.2857f},
               {405, 400, 400.0f / 1560, 1560, 429.75f}, {1080, 1000, 1000.0f / 1560, 1560, 482.4f}};
  // The scale is the smaller of w / 720 and h / 1560. For 405x1000 that is 0.5625, and the height
  // becomes 1000 / 0.5625 = 1777.78. For 1000x700 it is 700 / 1560, the window spans 2228.57
  // units, and (2228.57 - 720) / 2 = 754.29 remain on either side.
  for (auto& c : cases) {
    Service().SetScreenSize(c.w, c.h);
    const Canvas& canvas = Service().GetCanvas();
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(Service().UIRoot().Size().y, c.canvasHeight, 1e-2) << c.w << "x" << c.h;
    // Layers keep the reference width even in a wide window; the extra room lies outside them, at
    // negative x on the left.
    EXPECT_NEAR(Service().LayerNode(Layer::Top).Size().x, 720, 1e-4);
    EXPECT_NEAR(canvas.VisibleArea().x, -c.side, 1e-2) << c.w << "x" << c.h;
    const Vec2 topLeft = canvas.ScreenToCanvas({0, 0});
    // Canvas y grows upwards while pixel y grows downwards, so pixel row 0 maps to the full canvas
    // height.
    EXPECT_NEAR(topLeft.y, c.canvasHeight, 1e-2);
    EXPECT_NEAR(topLeft.x, -c.side, 1e-2);
    // The window's centre is the canvas's centre, and pixels map back.
    const Vec2 centre = canvas.ScreenToCanvas({c.w / 2.0f, c.h / 2.0f});
    EXPECT_NEAR(centre.x, 360, 1e-2) << c.w << "x" << c.h;
    const Vec2 back = canvas.CanvasToScreen(centre);
    EXPECT_NEAR(back.x, c.w / 2.0f, 1e-2);
    EXPECT_NEAR(back.y, c.h / 2.0f, 1e-2);
  }
  Service().SetScreenSize(720, 1560);
}

}  // namespace
}  // namespace engine
