// The play screen's prop bar and the popup that sells a prop, on a stand-in
// of the play screen's widgets.
#include <memory>

#include "ads_fixture.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Image.h"
#include "play/PropBar.h"
#include "play/ShopItemInfoPanel.h"
#include "puzzle/CuePropTimeSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace adstest {
namespace {

using engine::Node;
using stowlark::ClickState;
using stowlark::PropBandType;

// The screen the prop bar and popup live in (no layout: it opens empty and
// the test builds the widgets).
class PropHostPanel : public engine::Panel {
 public:
  // Binds the bar to the widgets built so far and starts it.
  void StartBar(stowlark::PropBar::Actions actions) {
    // The widgets are looked up by name, so their nodes must exist before this call, and Start
    // must follow it because the bar works on the bound widgets.
    BindAll(bar);
    auto& arch = stowlark::Stowlark::Interface();
    // Lets the bar register its clicks through the panel's OnClick without knowing the panel
    // itself.
    const auto bindClick = [this](const engine::Widget<engine::Button>& button, std::function<void()> fn) {
      OnClick(button, std::move(fn));
    };
    // Start returns the subscriptions it made, and the panel takes them over instead of the bar.
    for (auto& watch : bar.Start(&arch.GetSystem<stowlark::CuePropTimeSystem>(), std::move(actions), bindClick))
      watches_.Add(std::move(watch));
  }
  // Both systems are fetched while the panel is being constructed, so they must be installed
  // before it is opened.
  stowlark::PropBar bar{stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>(),
                       stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>()};

 private:
  // Declared after bar, so it is destroyed first and the watches go before the bar they serve.
  engine::UnregisterList watches_;
};

// Builds the bar's widgets by hand under an empty panel and adds the popup from its template. A
// test sets slots and steps before Start to check the first look, or after it to check that the
// bar follows changes.
class ShopPropButtonsTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The base SetUp has to come first, since opening the panel already asks for the systems.
    host_ = engine::PanelService::Instance().Open<PropHostPanel>();
    ASSERT_TRUE(host_);
    root_ = &host_->Root();
    for (const char* name : {"backProp", "resetProp", "cueProp"}) {
      Node* button = root_->CreateChild(name);
      button->AddComponent<engine::Image>().sprite = "propButton";
      // As the play screen's layout: the undo and shuffle buttons sound as
      // they act, the hint button clicks.
      auto& click = button->AddComponent<engine::Button>();
      if (std::string(name) != "cueProp") click.clickSound = "";
      button->CreateChild("icon")->AddComponent<engine::Image>();
    }
    for (const char* name : {"backPropBandIMG", "resetPropBandIMG"}) root_->CreateChild(name)->AddComponent<engine::Image>();
    root_->CreateChild("tipsText")->CreateChild("label")->AddComponent<engine::Text>();
    // The hint's texts and badges are children of its button, while those of the undo and shuffle
    // buttons hang directly from the root. Lookups for the hint therefore use paths such as
    // cueProp/numberTips.
    root_->FindChild("cueProp")->CreateChild("numberTips")->AddComponent<engine::Text>();
    Node* hintBadge = root_->FindChild("cueProp")->CreateChild("cuePropNumberBottom");
    hintBadge->AddComponent<engine::Image>();
    hintBadge->CreateChild("cuePropText")->AddComponent<engine::Text>();
    Node* timeBadge = root_->FindChild("cueProp")->CreateChild("cuePropTimeBottom");
    timeBadge->AddComponent<engine::Image>();
    timeBadge->CreateChild("cuePropTimeText")->AddComponent<engine::Text>();
    for (const char* name : {"backPropNumberBottom", "resetPropNumberBottom"})
      root_->CreateChild(name)->AddComponent<engine::Image>();
    for (const char* name : {"backPropText", "resetPropText"}) root_->CreateChild(name)->AddComponent<engine::Text>();
    auto popup = engine::Resources::Template("shopItemInfoPanel");
    ASSERT_TRUE(popup);
    root_->AddChild(std::move(popup));
  }
  // Attaches the prop popup to its node.
  stowlark::shopItemInfoPanel* Attach() {
    // Gives null when the popup lacks a widget it binds; the last test calls this without Start to
    // see that.
    return engine::PanelService::Instance().Attach<stowlark::shopItemInfoPanel>(*host_, W("shopItemInfoPanel"));
  }
  // Binds and starts the bar and its popup, with the slots and ban set first.
  stowlark::shopItemInfoPanel& Start() {
    props_ = Attach();
    EXPECT_TRUE(props_);
    props_->HidePopup();  // as the play screen attaches it
    // The first three actions merely count, so a test can tell whether a tap got through without a
    // play screen. They are passed by position as undo, shuffle and hint; the fourth opens the
    // popup for a prop.
    host_->StartBar({[this] { ++undos_; }, [this] { ++shuffles_; }, [this] { ++hints_; },
                     [this](PlayerType prop) { props_->OfferProp(prop); }});
    // An empty list shows that the names built in SetUp cover what the panel binds.
    EXPECT_EQ(host_->MissingBindings(), std::vector<std::string>{});
    return *props_;
  }

  stowlark::StoragePlaySystem& Model() {
    return stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>();
  }
  // Sets the kind of the last action and then stores a step, which covers both things the bar
  // reacts to: whether there is a step to undo and whether the last action was a shuffle.
  void RecordStep(ClickState kind) {
    Model().LastClickState.SetValue(kind);
    Model().SaveStep();
  }
  // Finds a node at any depth and also accepts the end of a path, such as resetProp/icon.
  Node* W(const char* name) { return root_->Find(std::string("**/") + name); }
  engine::Button& ButtonOf(const char* name) { return *W(name)->GetComponent<engine::Button>(); }
  bool Interactable(const char* name) { return ButtonOf(name).interactable; }
  // Looks at the image alone, so it can differ from Interactable: an empty prop is grey but can be
  // tapped.
  bool Grey(const char* name) {
    auto& material = W(name)->GetComponent<engine::Image>()->material;
    return material && material->GetFloat("_Gray") == 1.0f;
  }
  std::string Badge(const char* name) { return W(name)->GetComponent<engine::Image>()->sprite; }
  bool PopupShown() { return W("shopItemInfoPanel")->ActiveSelf(); }

  // Hides the host_ inherited from AdsFixture; in this class the name means the panel.
  PropHostPanel* host_ = nullptr;
  Node* root_ = nullptr;
  stowlark::shopItemInfoPanel* props_ = nullptr;
  int undos_ = 0, shuffles_ = 0, hints_ = 0;
};

TEST_F(ShopPropButtonsTest, UndoWaitsForAStepToUndo) {
  // Three undos are in stock, so the empty step history is what holds the button back.
  SetSlot(PlayerType::BackProp, 3);
  Start();
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(TextOf(W("backPropText")), "3");
  EXPECT_EQ(Badge("backPropNumberBottom"), "propNumberBottom");
  EXPECT_FALSE(Interactable("backProp"));
  // Invoking onClick runs the handler although the button is disabled, so the bar's own check has
  // to stop it.
  ButtonOf("backProp").onClick.Invoke();
  EXPECT_EQ(undos_, 0) << "nothing to undo";
  EXPECT_FALSE(PopupShown());

  RecordStep(ClickState::Move);
  EXPECT_TRUE(Interactable("backProp"));
  EXPECT_FALSE(Grey("backProp"));
  ButtonOf("backProp").onClick.Invoke();
  EXPECT_EQ(undos_, 1);

  Model().ClearSteps();
  EXPECT_FALSE(Interactable("backProp"));
}

TEST_F(ShopPropButtonsTest, NoShuffleRightAfterAShuffle) {
  SetSlot(PlayerType::RefreshProp, 2);
  Start();
  EXPECT_TRUE(Interactable("resetProp"));
  EXPECT_FALSE(Grey("resetProp"));
  // Sort is the kind of action a shuffle leaves behind; a step of another kind, such as Move
  // below, frees the button again.
  RecordStep(ClickState::Sort);
  EXPECT_FALSE(Interactable("resetProp"));
  EXPECT_TRUE(Grey("resetProp"));
  // The icon is an image of its own and has to be greyed along with the button.
  EXPECT_TRUE(Grey("resetProp/icon"));
  // Spending the prop while the last action is the shuffle keeps it grey.
  SetSlot(PlayerType::RefreshProp, 1);
  EXPECT_FALSE(Interactable("resetProp"));
  RecordStep(ClickState::Move);
  EXPECT_TRUE(Interactable("resetProp"));
  EXPECT_FALSE(Grey("resetProp"));
  ButtonOf("resetProp").onClick.Invoke();
  EXPECT_EQ(shuffles_, 1);
}

TEST_F(ShopPropButtonsTest, AnEmptyPropShowsZeroAndOffersItself) {
  SetSlot(PlayerType::RefreshProp, 0);
  SetSlot(PlayerType::BackProp, 0);
  Start();
  for (const char* prop : {"resetProp", "backProp"}) {
    const std::string name(prop);
    EXPECT_EQ(TextOf(W((name + "Text").c_str())), "0") << prop;
    EXPECT_EQ(Badge((name + "NumberBottom").c_str()), "nullPropNumberBottom") << prop;
    EXPECT_TRUE(Grey(prop)) << prop;
    // An empty undo button can be tapped even with no step to undo, because the tap leads to the
    // offer. With stock left, the same situation disables it.
    EXPECT_TRUE(Interactable(prop)) << prop;
  }
  // A step on the stack does not give the empty shuffle button its normal look.
  RecordStep(ClickState::Move);
  EXPECT_TRUE(Grey("resetProp"));

  engine::AudioService::Instance().TakePlayedSounds();
  ButtonOf("resetProp").onClick.Invoke();
  EXPECT_EQ(shuffles_, 0);
  ASSERT_TRUE(PopupShown());
  // The popup is compared with the shop table's row for the prop, so the test does not depend on
  // particular prices.
  const auto& row = stowlark::Stowlark::Interface().GetSystem<stowlark::ShopSystem>().Row(PlayerType::RefreshProp);
  EXPECT_EQ(TextOf(W("itemName")), row.PropName);
  EXPECT_EQ(W("propImage")->GetComponent<engine::Image>()->sprite, row.PropAddress);
  EXPECT_EQ(TextOf(W("propPrices")), std::to_string(row.PropPrice));
  // The shuffle button has an empty clickSound, so the one click heard belongs to the offer.
  EXPECT_EQ(engine::AudioService::Instance().TakePlayedSounds(), (std::vector<std::string>{"clickSound"}));
  Click(W("darkBG"));
  EXPECT_FALSE(PopupShown());
}

TEST_F(ShopPropButtonsTest, ABannedUndoIsLeftToTheBanWhileTheOthersWork) {
  // The ban is set before Start, so the bar meets it from its first refresh.
  Model().PropBan = true;
  Model().propBanType = PropBandType::BackProp;
  SetSlot(PlayerType::BackProp, 0);
  SetSlot(PlayerType::RefreshProp, 0);
  ButtonOf("backProp").interactable = false;  // as the ban command left it
  Start();
  RecordStep(ClickState::Move);
  // Two undos and a stored step would normally enable the button, so the ban is what still holds
  // it back.
  SetSlot(PlayerType::BackProp, 2);
  EXPECT_FALSE(Interactable("backProp"));
  ButtonOf("backProp").onClick.Invoke();
  EXPECT_EQ(undos_, 0) << "banned";
  EXPECT_FALSE(PopupShown());
  // The bar does not write the banned prop's count, so the text stays as SetUp left it, while the
  // shuffle's shows 0.
  EXPECT_EQ(TextOf(W("backPropText")), "");
  EXPECT_EQ(TextOf(W("resetPropText")), "0");
  EXPECT_TRUE(Interactable("resetProp"));
  // The CueCard slot counts seconds, so one minute of free hints is enough for the tap to go
  // through.
  SetSlot(PlayerType::CueCard, 60);
  ButtonOf("cueProp").onClick.Invoke();
  EXPECT_EQ(hints_, 1);
}

TEST_F(ShopPropButtonsTest, TheHintButtonFollowsTheFreeTimeAndShowsItsText) {
  SetSlot(PlayerType::CueCard, 0);
  Start();
  EXPECT_TRUE(Grey("cueProp"));
  ButtonOf("cueProp").onClick.Invoke();
  EXPECT_EQ(hints_, 0);
  EXPECT_TRUE(PopupShown());
  // Hidden by hand so that the later check can tell that a tap with time left does not open it
  // again.
  props_->HidePopup();

  SetSlot(PlayerType::CueCard, 3600);
  EXPECT_FALSE(Grey("cueProp"));
  ButtonOf("cueProp").onClick.Invoke();
  EXPECT_EQ(hints_, 1);
  EXPECT_FALSE(PopupShown());

  // The text is set on the time system while the slot stays the same, which shows that the bar
  // passes it on as it is.
  stowlark::Stowlark::Interface().GetSystem<stowlark::CuePropTimeSystem>().viewTime.SetValue("剩余时间：0D1H");
  EXPECT_EQ(TextOf(W("cueProp/numberTips")), "剩余时间：0D1H");
}

TEST_F(ShopPropButtonsTest, TheHintBadgeShowsTheFreeTimeLeft) {
  // Minutes round up, so 59 s gives 1m and 3599 s gives 60m. Hours and days round down: 86000 s is
  // about 23.9 hours and gives 23h, and 3 days and 5 s give 3d. One second short of 100 days is
  // still 99d, and from 100 days on a plus sign is added.
  const struct {
    int seconds;
    const char* badge;
  } cases[] = {{0, "0"},         {59, "1m"},           {3599, "60m"},           {3600, "1h"},
               {86000, "23h"},   {3 * 86400 + 5, "3d"}, {100 * 86400 - 1, "99d"}, {100 * 86400, "99d+"}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    SetSlot(PlayerType::CueCard, c.seconds);
    // A count of 0 sits in the round badge, a time in the wide one.
    const bool timed = c.seconds > 0;
    // The two badges exclude each other, so a change between none and some time has to switch both
    // nodes.
    EXPECT_EQ(W("cueProp/cuePropNumberBottom")->ActiveSelf(), !timed);
    EXPECT_EQ(W("cueProp/cuePropTimeBottom")->ActiveSelf(), timed);
    EXPECT_EQ(TextOf(W(timed ? "cueProp/cuePropTimeBottom/cuePropTimeText" : "cueProp/cuePropNumberBottom/cuePropText")),
              c.badge);
  }
}

// The round badges have room for two digits; above 99 they say so.
TEST_F(ShopPropButtonsTest, ThePropBadgesShowCountsUpToNinetyNine) {
  const struct {
    int count;
    const char* badge;
  } cases[] = {{1, "1"}, {99, "99"}, {100, "99+"}, {12345, "99+"}};
  // The bar is started once and the slots change under it, so each round tests an update and not a
  // first display.
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SetSlot(PlayerType::BackProp, c.count);
    SetSlot(PlayerType::RefreshProp, c.count);
    EXPECT_EQ(TextOf(W("backPropText")), c.badge);
    EXPECT_EQ(TextOf(W("resetPropText")), c.badge);
  }
}

TEST_F(ShopPropButtonsTest, EachButtonGreysThroughItsOwnMaterial) {
  SetSlot(PlayerType::BackProp, 0);
  SetSlot(PlayerType::RefreshProp, 3);
  SetSlot(PlayerType::CueCard, 10);
  Start();
  using Prop = stowlark::PropBar::Prop;
  const auto& bar = host_->bar;
  // The materials are compared directly because a shared one would turn the buttons grey together.
  EXPECT_NE(bar.ButtonOf(Prop::Shuffle).look, bar.ButtonOf(Prop::Undo).look);
  EXPECT_NE(bar.ButtonOf(Prop::Shuffle).look, bar.ButtonOf(Prop::Hint).look);
  EXPECT_TRUE(Grey("backProp"));
  EXPECT_FALSE(Grey("resetProp"));
  EXPECT_FALSE(Grey("cueProp"));
  // A shuffle greys its own button and leaves the hint alone. Undo was grey already because its
  // slot is 0, and it stays so through both steps.
  RecordStep(ClickState::Sort);
  EXPECT_TRUE(Grey("resetProp"));
  EXPECT_TRUE(Grey("backProp"));
  EXPECT_FALSE(Grey("cueProp"));
  RecordStep(ClickState::Move);
  EXPECT_FALSE(Grey("resetProp"));
  EXPECT_FALSE(Grey("cueProp"));
}

TEST_F(ShopPropButtonsTest, BuyingWithCoinsAtExactlyThePrice) {
  auto& props = Start();
  const auto& row = stowlark::Stowlark::Interface().GetSystem<stowlark::ShopSystem>().Row(PlayerType::BackProp);
  // Having exactly the price is the boundary: the purchase must go through and leave 0 coins.
  SetSlot(PlayerType::Coin, row.PropPrice);
  const int before = Slot(PlayerType::BackProp);
  // Fills the popup for a row directly, without a tap on the bar.
  props.ShopItemInfoInit(row);
  EXPECT_TRUE(Interactable("btnSure"));
  EXPECT_FALSE(Grey("btnSure"));
  engine::AudioService::Instance().TakePlayedSounds();
  Click(W("btnSure"));
  EXPECT_EQ(Slot(PlayerType::Coin), 0);
  EXPECT_EQ(Slot(PlayerType::BackProp), before + row.PropQuantity);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(engine::AudioService::Instance().TakePlayedSounds(), (std::vector<std::string>{"coinSound"}));

  // Now too poor: grey, and a tap takes nothing.
  props.ShopItemInfoInit(row);
  // Here the buy button is disabled as well as grey, unlike the shop screen's, which still takes a
  // tap when coins are short.
  EXPECT_FALSE(Interactable("btnSure"));
  EXPECT_TRUE(Grey("btnSure"));
  // Runs the handler although the button is disabled, so the purchase code has to check the coins
  // itself.
  ButtonOf("btnSure").onClick.Invoke();
  EXPECT_EQ(Slot(PlayerType::Coin), 0);
  EXPECT_EQ(Slot(PlayerType::BackProp), before + row.PropQuantity);
}

TEST_F(ShopPropButtonsTest, TheOfferSaysWhatARowBuysAndItsCloseButtonCloses) {
  auto& props = Start();
  const auto& shop = stowlark::Stowlark::Interface().GetSystem<stowlark::ShopSystem>();
  // Hints are stored in seconds and shown in whole hours, so a quantity of 7200 would read as 2
  // hours. The other two props show their count after a multiplication sign.
  const struct {
    PlayerType prop;
    std::string amount;
  } cases[] = {{PlayerType::CueCard, std::to_string(shop.Row(PlayerType::CueCard).PropQuantity / 3600) + "小时免费提示"},
               {PlayerType::BackProp, "×" + std::to_string(shop.Row(PlayerType::BackProp).PropQuantity)},
               {PlayerType::RefreshProp, "×" + std::to_string(shop.Row(PlayerType::RefreshProp).PropQuantity)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    props.OfferProp(c.prop);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(TextOf(W("propAmount")), c.amount);
    // Drops the sounds made so far, so the click checked below comes from the close button.
    engine::AudioService::Instance().TakePlayedSounds();
    Click(W("btnClose"));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::AudioService::Instance().TakePlayedSounds(), (std::vector<std::string>{"clickSound"}));
  }
  // A table row of minutes says so.
  stowlark::PropConfig half = shop.Row(PlayerType::CueCard);
  // 1800 / 3600 would give 0 hours, so the text changes to minutes: 1800 / 60 = 30. The row is a
  // copy, so the shop table keeps its own quantity.
  half.PropQuantity = 1800;
  EXPECT_EQ(stowlark::shopItemInfoPanel::AmountText(half), "30分钟免费提示");
}

TEST_F(ShopPropButtonsTest, TooFewCoinsStillOfferTheAdvertWhichPaysAndClosesThePopup) {
  StartManager();
  // This is the value the settings panel stores when its advert-tips switch is off.
  engine::Preferences::SetInt("chekADTips", 0);
  auto& props = Start();
  SetSlot(PlayerType::Coin, 0);
  const int before = Slot(PlayerType::CueCard);
  props.ShopItemInfoInit(stowlark::Stowlark::Interface().GetSystem<stowlark::ShopSystem>().Row(PlayerType::CueCard));
  // Lack of coins blocks the coin button alone; the advert button beside it still works.
  EXPECT_FALSE(Interactable("btnSure"));
  Click(W("btnSureADD"));
  EXPECT_TRUE(PopupShown());  // open until the reward arrives
  WatchToTheEnd();
  // 86000 seconds is 400 short of a full day, which the hint badge would show as 23h.
  EXPECT_EQ(Slot(PlayerType::CueCard), before + 86000);
  EXPECT_FALSE(PopupShown());
}

TEST_F(ShopPropButtonsTest, AMissingWidgetIsNamedByTheBarAndThePopup) {
  root_->FindChild("resetPropText")->Destroy();
  W("propPrices")->Destroy();
  // Destroy puts nodes in a queue, so the queue is emptied here to have both widgets gone before
  // anything is bound.
  engine::Node::FlushDestroyQueue();
  // Binds a separate bar with its own binder, because Start would expect that no widget is
  // missing.
  engine::Binder binder(root_);
  stowlark::PropBar bar(stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>(), Model());
  bar.Bind(binder);
  EXPECT_EQ(binder.Missing(), std::vector<std::string>{"resetPropText"});
  EXPECT_EQ(Attach(), nullptr);
  // The failed attach leaves the missing names with the service, filed under the panel's name.
  EXPECT_EQ(engine::PanelService::Instance().BindingFailures("shopItemInfoPanel"),
            std::vector<std::string>{"propPrices"});
}

}  // namespace
}  // namespace adstest
