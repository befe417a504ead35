// The shape every panel shares: bindings resolved when it is built, clicks
// bound once, lifetimes tied to the panel, the registry by name and
// sub-panels attached inside another panel's tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets_temp_package.h"
#include "engine/panels/PanelService.h"
#include "engine/app/Frame.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {

int& Clicks() {
  static int clicks = 0;
  return clicks;
}

class CounterPanel : public Panel {
 public:
  NodeRef label, missing;
  int presses = 0;
  std::vector<std::string> log;

 protected:
  void OnInit(PanelData*) override {
    Bind(label, "label");
    Bind(missing, "noSuchWidget");
    OnClick("press", [this] { presses += 100; });
    OnClick("press", [this] { ++presses; });  // replaces the first
    OnClick("quiet", [this] { log.push_back("quiet"); }, ClickSound::None);
  }
};

class InnerPanel : public Panel {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  bool OnBack() override {
    if (log) log->push_back("inner back");
    Hide();
    return true;
  }
  void OnDestroy() override {
    if (log) log->push_back("inner destroy");
  }
};

class PanelShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("layouts/CounterPanel.json", R"({"anchors": "stretch", "children": [
      {"name": "label"},
      {"name": "press", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "quiet", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "inner", "children": [{"name": "innerButton", "components": [{"type": "Button"}]}]}]})");
    Service().Reset();
    Service().ClearRegistry();
    Clicks() = 0;
    PanelService::SetClickSound([] { ++Clicks(); });
  }
  void TearDown() override {
    Service().Reset();
    Service().ClearRegistry();
    PanelService::SetClickSound(nullptr);
  }
  static PanelService& Service() { return PanelService::Instance(); }
  static void Click(Node& node) { node.GetComponent<Button>()->onClick.Invoke(); }
  TempAssets assets;
};

TEST_F(PanelShapeTest, OpensByRegisteredNameAndRefusesUnknownNames) {
  Service().Register<CounterPanel>("CounterPanel");
  EXPECT_TRUE(Service().IsRegistered("CounterPanel"));
  Panel* panel = Service().Open("CounterPanel", nullptr, Layer::Popup);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "CounterPanel");
  EXPECT_EQ(panel->GetLayer(), Layer::Popup);
  EXPECT_EQ(Service().Get("CounterPanel"), panel);
  EXPECT_EQ(Service().Get<CounterPanel>(), panel);
  EXPECT_EQ(Service().Open("CounterPanel"), panel);  // a second open reuses it
  EXPECT_EQ(Service().Open("FitmentPanel"), nullptr);
  Service().Close("CounterPanel");
  EXPECT_EQ(Service().Get("CounterPanel"), nullptr);
}

TEST_F(PanelShapeTest, BindingsResolveAtBuildAndListWhatIsMissing) {
  auto* panel = Service().Open<CounterPanel>();
  EXPECT_EQ(panel->label.Get(), panel->Root().Find("label"));
  EXPECT_FALSE(panel->missing);
  EXPECT_EQ(panel->MissingBindings(), std::vector<std::string>{"noSuchWidget"});
}

TEST_F(PanelShapeTest, OnClickReplacesListenersAndPlaysTheClickSoundUnlessAskedNot) {
  auto* panel = Service().Open<CounterPanel>();
  Click(*panel->Root().Find("press"));
  EXPECT_EQ(panel->presses, 1);
  EXPECT_EQ(Clicks(), 1);
  Click(*panel->Root().Find("quiet"));
  EXPECT_EQ(panel->log, std::vector<std::string>{"quiet"});
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(panel->Root().Find("press")->GetComponent<Button>()->onClick.ListenerCount(), 1u);
}

TEST_F(PanelShapeTest, AClosingPanelTakesItsTweensAndTimersButNoOtherPanels) {
  auto* panel = Service().Open<CounterPanel>();
  Node& other = *Service().LayerNode(Layer::Top).CreateChild("otherScreen");
  int ownTimer = 0, otherTimer = 0;
  float ownValue = 0, otherValue = 0;
  Tweens::LocalMoveX(*panel->Root().Find("label"), 100.0f, 1.0);
  Tweens::Number(0, 10, 0.5, [&](float v) { ownValue = v; })->SetTarget(&panel->Root());
  Tweens::Number(0, 10, 0.5, [&](float v) { otherValue = v; })->SetTarget(&other);
  Scheduler::Instance().After(0.3, [&] { ++ownTimer; }, NodeRef(panel->Root().Find("label")));
  Scheduler::Instance().After(0.3, [&] { ++otherTimer; }, NodeRef(&other));
  Frame::Step(0.1);
  panel->Close();
  Frame::Step(0.1);
  for (int i = 0; i < 60; ++i) Frame::Step(1.0 / 60);
  EXPECT_EQ(ownTimer, 0);
  EXPECT_EQ(otherTimer, 1);
  EXPECT_LT(ownValue, 10.0f);
  EXPECT_FLOAT_EQ(otherValue, 10.0f);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(PanelShapeTest, LaterIsDroppedWhenThePanelCloses) {
  auto* panel = Service().Open<CounterPanel>();
  int ran = 0;
  panel->Later(0.2, [&] { ++ran; });
  Frame::Step(0.1);
  panel->Close();
  Frame::Step(0.2);
  EXPECT_EQ(ran, 0);
}

TEST_F(PanelShapeTest, AttachedSubPanelsTakeBackFirstAndCloseWithTheirOwner) {
  auto* owner = Service().Open<CounterPanel>();
  std::vector<std::string> log;
  auto* inner = Service().Attach<InnerPanel>(*owner, owner->Root().Find("inner"));
  ASSERT_NE(inner, nullptr);
  inner->log = &log;
  EXPECT_EQ(inner->Owner(), owner);
  EXPECT_TRUE(inner->IsShown());
  EXPECT_EQ(Service().OpenPanels(), std::vector<Panel*>{owner});  // sub-panels are not screens
  EXPECT_EQ(Service().AttachedTo(*owner), std::vector<Panel*>{inner});

  EXPECT_TRUE(Service().HandleBack());
  EXPECT_EQ(log, std::vector<std::string>{"inner back"});
  EXPECT_FALSE(inner->IsShown());
  EXPECT_FALSE(Service().HandleBack());  // hidden: not asked; the owner does not take it

  owner->Close();
  Frame::Step(1.0 / 60);
  EXPECT_EQ(log.back(), "inner destroy");
  EXPECT_TRUE(Service().OpenPanels().empty());
}

Node*& LentButton() {
  static Node* lent = nullptr;
  return lent;
}

class BorrowerPanel : public Panel {
 public:
  int taps = 0;

 protected:
  void OnInit(PanelData*) override { OnClick(LentButton(), [this] { ++taps; }, ClickSound::None); }
};

TEST_F(PanelShapeTest, AButtonLentFromAnotherTreeLosesItsListenerWithThePanel) {
  Node& lent = *Service().LayerNode(Layer::Top).CreateChild("lent");
  lent.AddComponent<Button>();
  LentButton() = &lent;
  auto* panel = Service().Open<CounterPanel>();
  auto* borrower = Service().Attach<BorrowerPanel>(*panel, panel->Root().Find("inner"));
  ASSERT_NE(borrower, nullptr);
  Click(lent);
  EXPECT_EQ(borrower->taps, 1);
  panel->Close();
  Frame::Step(1.0 / 60);
  EXPECT_EQ(lent.GetComponent<Button>()->onClick.ListenerCount(), 0u);
  LentButton() = nullptr;
}

}  // namespace
}  // namespace engine
