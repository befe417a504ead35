// The shape every panel shares: bindings resolved when it is built, clicks
// bound once, lifetimes tied to the panel, the registry by name and
// sub-panels attached inside another panel's tree.
#include <gtest/gtest.h>

#include <functional>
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

// Counts calls of the click-sound hook, not presses: a click on the quiet button leaves it
// unchanged.
int& Clicks() {
  static int clicks = 0;
  return clicks;
}

std::vector<std::string>& Sounds() {
  static std::vector<std::string> sounds;
  return sounds;
}

class CounterPanel : public Panel {
 public:
  Widget<Node> label, missing;
  Widget<Button> press;
  int presses = 0;
  std::vector<std::string> log;

 protected:
  void OnInit(PanelData*) override {
    Bind(label, "label");
    Bind(missing, "noSuchWidget", Need::Optional);
    Bind(press, "press");
    // Adds 100 so that a surviving listener would show: one click must give 1, where both
    // listeners together would give 101.
    OnClick(press, [this] { presses += 100; });
    OnClick(press, [this] { ++presses; });  // replaces the first
    OnClick("quiet", [this] { log.push_back("quiet"); });
    OnClick("chime", [this] { log.push_back("chime"); });
  }
};

// A row of a list: a title and a buy button.
struct OfferRow {
  Widget<Node> root;
  Widget<Button> buy;
  Widget<Node> badge;
  void Bind(Binder& b) {
    // Self takes the row's own node, while the named widgets are looked up below it. The same Bind
    // therefore serves a template's copies, the children of a fixed list and a single fixed part.
    b.Self(root);
    // Required, so a row without it fails the opening of the panel that holds the row.
    b(buy, "buy");
    b(badge, "badge", Need::Optional);
  }
};

// A group of widgets bound at once, a template among them.
struct ListView {
  Template<OfferRow> offer;
  Widget<Node> list;
  void Bind(Binder& b) {
    // Binding the template also checks the names inside its rows, so a wrong row shows at opening
    // and not at the first Make.
    b(offer, "offerTemplate");
    b(list, "list");
  }
};

class ListViewPanel : public Panel {
 public:
  ListView view;

 protected:
  void OnInit(PanelData*) override { BindAll(view); }
  // Borrows ListPanel's layout, so both ways of binding are tried on the same nodes.
  std::string LayoutName() const override { return "ListPanel"; }
};

class ListPanel : public Panel {
 public:
  Template<OfferRow> offer;
  // Holds one bound row for each child of the named node, in the layout's order.
  Rows<OfferRow> fixed;

 protected:
  void OnInit(PanelData*) override {
    Bind(offer, "offerTemplate");
    Bind(fixed, "fixedRows");
  }
};

class InnerPanel : public Panel {
 public:
  // Set by the case after Attach has returned, so it is still null while the panel is being built;
  // the hooks check it for that reason. The vector must live until OnDestroy has run.
  std::vector<std::string>* log = nullptr;

 protected:
  bool OnBack() override {
    if (log) log->push_back("inner back");
    // Hides instead of closing, so the panel stays attached and the case can check that a hidden
    // panel is no longer asked.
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
    // The inner node has a child but none called buy, and label has no Button. The broken bindings
    // further down rely on both gaps.
    assets.Write("layouts/CounterPanel.json", R"({"anchors": "stretch", "children": [
      {"name": "label"},
      {"name": "press", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "quiet", "components": [{"type": "Image"}, {"type": "Button", "clickSound": ""}]},
      {"name": "chime", "components": [{"type": "Image"}, {"type": "Button", "clickSound": "chimeSound"}]},
      {"name": "inner", "children": [{"name": "innerButton", "components": [{"type": "Button"}]}]}]})");
    Service().Reset();
    Service().ClearRegistry();
    Clicks() = 0;
    Sounds().clear();
    // The hook is set on the class, not on a panel, so TearDown has to take it away again.
    PanelService::SetClickSound([](const std::string& sound) {
      ++Clicks();
      Sounds().push_back(sound);
    });
  }
  void TearDown() override {
    Service().Reset();
    Service().ClearRegistry();
    PanelService::SetClickSound(nullptr);
  }
  static PanelService& Service() { return PanelService::Instance(); }
  // Calls the listeners directly, without pointer input or hit testing, so the nodes' sizes and
  // positions do not matter. The node must have a Button.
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
  // The name stops resolving as soon as Close returns, with no frame step in between.
  EXPECT_EQ(Service().Get("CounterPanel"), nullptr);
}

TEST_F(PanelShapeTest, BindingsResolveAtBuildAndAnOptionalWidgetMayBeAbsent) {
  auto* panel = Service().Open<CounterPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->label.Get(), panel->Root().Find("label"));
  EXPECT_EQ(&panel->press.GetNode(), panel->Root().Find("press"));
  EXPECT_FALSE(panel->missing);
  // An absent optional widget is not counted as missing; the list is for required ones.
  EXPECT_TRUE(panel->MissingBindings().empty());
}

// Differs from ListPanel in name alone. The default layout file follows the class name, so this
// one loads layouts/RenamedListPanel.json with the same bindings.
class RenamedListPanel : public ListPanel {};

// A panel whose bind function the case sets.
std::function<void(Panel&)>& BrokenBind() {
  // Must be set before a BrokenPanel opens, because calling an empty std::function throws.
  static std::function<void(Panel&)> bind;
  return bind;
}

// The using declarations make the protected binding calls public, so the lambdas in the table can
// make them from outside. The layout is CounterPanel's, which the fixture has already written.
class BrokenPanel : public Panel {
 public:
  using Panel::Bind;
  using Panel::BindAll;
  using Panel::BindRow;
  using Panel::OnClick;
  Template<OfferRow> offer;
  Rows<OfferRow> fixed;
  OfferRow part;

 protected:
  void OnInit(PanelData*) override { BrokenBind()(*this); }
  std::string LayoutName() const override { return "CounterPanel"; }
};

TEST_F(PanelShapeTest, AMissingOrMistypedWidgetFailsTheOpeningAndNamesPanelAndWidget) {
  struct Case {
    const char* what;
    std::function<void(BrokenPanel&)> bind;
    // The expected names, in the order they were bound. A widget missed inside a template or part
    // carries its container's name, as in "inner/buy"; if the container itself is absent, its name
    // stands alone and nothing below it is reported.
    std::vector<std::string> missed;
  };
  const std::vector<Case> cases = {
      {"a name the layout lacks", [](BrokenPanel& p) { Widget<Node> w; p.Bind(w, "noSuchWidget"); }, {"noSuchWidget"}},
      {"a node without the component", [](BrokenPanel& p) { Widget<Button> w; p.Bind(w, "label"); }, {"label"}},
      {"a template whose rows miss a widget", [](BrokenPanel& p) { p.Bind(p.offer, "inner"); }, {"inner/buy"}},
      {"a fixed part that misses a widget", [](BrokenPanel& p) { p.BindRow(p.part, "inner"); }, {"inner/buy"}},
      {"a fixed part the layout lacks", [](BrokenPanel& p) { p.BindRow(p.part, "noSuchPart"); }, {"noSuchPart"}},
      {"a click on a node that is no button", [](BrokenPanel& p) { p.OnClick("label", [] {}); }, {"label"}},
      {"a view's template whose rows miss a widget, and its other widget",
       [](BrokenPanel& p) {
         // BindAll asks for no base class, just a Bind(Binder&) member, so a local struct will do.
         // The first miss does not stop the binding: both names are reported.
         struct InnerView {
           Template<OfferRow> offer;
           Widget<Node> list;
           void Bind(Binder& b) {
             b(offer, "inner");
             b(list, "list");
           }
         } view;
         p.BindAll(view);
       },
       {"inner/buy", "list"}},
  };
  for (const Case& c : cases) {
    // The cast holds because BrokenPanel::OnInit is the one caller of this function.
    BrokenBind() = [&c](Panel& p) { c.bind(static_cast<BrokenPanel&>(p)); };
    Service().Register<BrokenPanel>("BrokenPanel");
    EXPECT_EQ(Service().Open("BrokenPanel"), nullptr) << c.what;
    // The failures can still be read by name after the opening has returned null.
    EXPECT_EQ(Service().BindingFailures("BrokenPanel"), c.missed) << c.what;
    // A step lets any deferred removal finish, to show that no half-built panel comes back under
    // the name.
    Frame::Step(1.0 / 60);
    EXPECT_EQ(Service().Get("BrokenPanel"), nullptr) << c.what;
  }
  // The stored lambda refers to c, which ended with the loop, so it must not be kept.
  BrokenBind() = nullptr;
}

TEST_F(PanelShapeTest, TemplatesAndRowsBindTheirRowsAndCheckTheirNamesAtOpening) {
  // Row a has no badge and row b has one, so the optional widget is tried both ways in one list.
  assets.Write("layouts/ListPanel.json", R"({"children": [
      {"name": "offerTemplate", "children": [{"name": "buy", "components": [{"type": "Button"}]}]},
      {"name": "list"},
      {"name": "fixedRows", "children": [
        {"name": "a", "children": [{"name": "buy", "components": [{"type": "Button"}]}]},
        {"name": "b", "children": [{"name": "buy", "components": [{"type": "Button"}]},
                                   {"name": "badge"}]}]}]})");
  auto* panel = Service().Open<ListPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->offer.Prototype().ActiveSelf());  // a template stays hidden
  // Make copies the hidden template under the given parent, shows the copy and binds a row to it.
  OfferRow row = panel->offer.Make(*panel->Root().Find("list"));
  EXPECT_TRUE(row.root->ActiveSelf());
  EXPECT_EQ(row.root->Parent(), panel->Root().Find("list"));
  // Compares addresses: the button must be the copy's own, not the prototype's.
  EXPECT_EQ(&row.buy.GetNode(), row.root->Find("buy"));
  ASSERT_EQ(panel->fixed.Size(), 2u);
  EXPECT_FALSE(panel->fixed[0].badge);
  EXPECT_TRUE(panel->fixed[1].badge);

  // A view binds its template as the panel would.
  auto* viewPanel = Service().Open<ListViewPanel>();
  ASSERT_NE(viewPanel, nullptr);
  EXPECT_FALSE(viewPanel->view.offer.Prototype().ActiveSelf());
  OfferRow viewRow = viewPanel->view.offer.Make(viewPanel->view.list.GetNode());
  EXPECT_EQ(&viewRow.buy.GetNode(), viewRow.root->Find("buy"));

  // A row's widget renamed in the layout fails the opening, named by its container.
  assets.Write("layouts/RenamedListPanel.json", R"({"children": [
      {"name": "offerTemplate", "children": [{"name": "buyRenamed", "components": [{"type": "Button"}]}]},
      {"name": "fixedRows", "children": [{"name": "a"}]}]})");
  EXPECT_EQ(Service().Open<RenamedListPanel>(), nullptr);
  // The path leaves out the fixed row's own name: the miss below a is "fixedRows/buy", not
  // "fixedRows/a/buy". The badge is absent too, but being optional it is not listed.
  EXPECT_EQ(Service().BindingFailures("RenamedListPanel"),
            (std::vector<std::string>{"offerTemplate/buy", "fixedRows/buy"}));
}

// Two parts of one layout that repeat a widget's name each bind their own.
struct TabRow {
  Widget<Button> tab;
  Widget<Node> label;
  void Bind(Binder& b) {
    // The row's own node is the button here, so Self also requires a Button component on it.
    b.Self(tab);
    b(label, "label");
  }
};

class TabsPanel : public Panel {
 public:
  TabRow first, second;

 protected:
  void OnInit(PanelData*) override {
    // The lookup starts at the named part. Searched from the panel's root, "label" could not tell
    // the two parts apart.
    BindRow(first, "first");
    BindRow(second, "second");
  }
};

TEST_F(PanelShapeTest, AFixedPartBindsItsWidgetsBelowItsOwnNode) {
  assets.Write("layouts/TabsPanel.json", R"({"children": [
      {"name": "first", "components": [{"type": "Button"}], "children": [{"name": "label"}]},
      {"name": "second", "components": [{"type": "Button"}], "children": [{"name": "label"}]}]})");
  auto* panel = Service().Open<TabsPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(&panel->first.tab.GetNode(), panel->Root().Find("first"));
  EXPECT_EQ(panel->first.label->Parent(), panel->Root().Find("first"));
  EXPECT_EQ(panel->second.label->Parent(), panel->Root().Find("second"));
}

TEST_F(PanelShapeTest, OnClickReplacesListenersAndPlaysTheSoundItsLayoutNames) {
  auto* panel = Service().Open<CounterPanel>();
  Click(*panel->Root().Find("press"));
  EXPECT_EQ(panel->presses, 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{""});  // the game's click
  Click(*panel->Root().Find("quiet"));
  EXPECT_EQ(panel->log, std::vector<std::string>{"quiet"});
  EXPECT_EQ(Clicks(), 1);
  Click(*panel->Root().Find("chime"));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"", "chimeSound"}));
  // One listener after two OnClick calls on the same button: the second call replaced the first.
  EXPECT_EQ(panel->Root().Find("press")->GetComponent<Button>()->onClick.ListenerCount(), 1u);
}

TEST_F(PanelShapeTest, AClosingPanelTakesItsTweensAndTimersButNoOtherPanels) {
  auto* panel = Service().Open<CounterPanel>();
  Node& other = *Service().LayerNode(Layer::Top).CreateChild("otherScreen");
  int ownTimer = 0, otherTimer = 0;
  float ownValue = 0, otherValue = 0;
  Tweens::LocalMoveX(*panel->Root().Find("label"), 100.0f, 1.0);
  // A number tween moves no node, so the target is what ties it to a panel's lifetime.
  Tweens::Number(0, 10, 0.5, [&](float v) { ownValue = v; })->SetTarget(&panel->Root());
  Tweens::Number(0, 10, 0.5, [&](float v) { otherValue = v; })->SetTarget(&other);
  // Tied to a child, not to the root: destroying the panel takes the timers of its whole tree.
  Scheduler::Instance().After(0.3, [&] { ++ownTimer; }, NodeRef(panel->Root().Find("label")));
  Scheduler::Instance().After(0.3, [&] { ++otherTimer; }, NodeRef(&other));
  Frame::Step(0.1);
  // Closed at 0.1 s, before the 0.3 s timer and the 0.5 s tween are due, so neither can have
  // finished by itself.
  panel->Close();
  Frame::Step(0.1);
  // One more second, 1.2 s in all, which is well past the end of the other screen's timer and
  // tween.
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
  // Brings the total to 0.3 s, past the 0.2 s delay, so the callback would have run had the panel
  // stayed open.
  Frame::Step(0.2);
  EXPECT_EQ(ran, 0);
}

TEST_F(PanelShapeTest, AttachedSubPanelsTakeBackFirstAndCloseWithTheirOwner) {
  auto* owner = Service().Open<CounterPanel>();
  std::vector<std::string> log;
  // The new panel is built under a node of the owner's tree, so it goes when that tree goes.
  auto* inner = Service().Attach<InnerPanel>(*owner, owner->Root().Find("inner"));
  ASSERT_NE(inner, nullptr);
  inner->log = &log;
  EXPECT_EQ(inner->Owner(), owner);
  EXPECT_TRUE(inner->IsShown());
  EXPECT_EQ(Service().OpenPanels(), std::vector<Panel*>{owner});  // sub-panels are not screens
  EXPECT_EQ(Service().AttachedTo(*owner), std::vector<Panel*>{inner});

  // The sub-panel is asked before its owner and takes the press.
  EXPECT_TRUE(Service().HandleBack());
  EXPECT_EQ(log, std::vector<std::string>{"inner back"});
  EXPECT_FALSE(inner->IsShown());
  EXPECT_FALSE(Service().HandleBack());  // hidden: not asked; the owner does not take it

  owner->Close();
  // The step has to come while log is in scope, since the sub-panel's OnDestroy writes to it.
  Frame::Step(1.0 / 60);
  EXPECT_EQ(log.back(), "inner destroy");
  EXPECT_TRUE(Service().OpenPanels().empty());
}

// BorrowerPanel reads this while it is being built, so the case sets it before attaching the
// panel.
Node*& LentButton() {
  static Node* lent = nullptr;
  return lent;
}

class BorrowerPanel : public Panel {
 public:
  int taps = 0;

 protected:
  void OnInit(PanelData*) override { OnClick(LentButton(), [this] { ++taps; }); }
};

TEST_F(PanelShapeTest, AButtonLentFromAnotherTreeLosesItsListenerWithThePanel) {
  // Created on the layer itself, outside any panel, so the button outlives the borrower.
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
  // The listener captures the borrower. Left on the surviving button, it would call into a
  // destroyed panel at the next click.
  EXPECT_EQ(lent.GetComponent<Button>()->onClick.ListenerCount(), 0u);
  LentButton() = nullptr;
}

}  // namespace
}  // namespace engine
