// The back key during an advert: it closes the advert and reaches nothing
// under it; an advert closed before its end says why it paid nothing.
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "core/AdvertRouting.h"
#include "shell/SmallTipsPanel.h"

namespace adstest {
namespace {

using stowlark::SmallTipsPanel;

class AdsBackKeyTest : public AdsFixture {
 protected:
  // Every open panel with whether it shows, bottom to top.
  static std::vector<std::string> OpenPanels() {
    std::vector<std::string> out;
    for (engine::Panel* p : engine::PanelService::Instance().OpenPanels())
      out.push_back(p->Name() + (p->IsShown() ? "" : " (hidden)"));
    return out;
  }
  static void PressBack() { engine::PanelService::Instance().Input().Back(); }
  // The manager's tip, when it is on screen.
  static std::string TipShown() {
    engine::Node* tip = ADManager::Instance()->tipsText.Get();
    if (!tip || !tip->ActiveInHierarchy()) return "";
    return TextOf(tip->Find("**/textTIps"));
  }
};

TEST_F(AdsBackKeyTest, BackDuringAnAdvertClosesOnlyTheAdvert) {
  const struct {
    const char* when;
    double watchedSec;
    bool paid;
  } cases[] = {
      {"before its end", 2.0, false},
      {"after its end", 5.5, true},
  };
  StartManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    const int coins = Slot(PlayerType::Coin);
    stowlark::AdvertRouting::Offer(AwardType::BackProp, 0, 0);
    auto* tips = engine::PanelService::Instance().Get<SmallTipsPanel>();
    ASSERT_NE(tips, nullptr);
    Click(testsupport::Part(*tips, "btnTipsAdd"));
    ASSERT_NE(Screen(), nullptr);
    const std::vector<std::string> under = OpenPanels();
    const int props = Slot(PlayerType::BackProp);

    host_.Advance(c.watchedSec);
    Pump();
    PressBack();
    Pump();
    EXPECT_EQ(Screen(), nullptr) << "the back key closes the advert";
    EXPECT_EQ(Slot(PlayerType::Coin), coins);
    EXPECT_EQ(Slot(PlayerType::BackProp), props + (c.paid ? 1 : 0));
    if (c.paid) {
      EXPECT_EQ(engine::PanelService::Instance().Get<SmallTipsPanel>(), nullptr) << "the paid question goes";
      EXPECT_EQ(TipShown(), "");
    } else {
      EXPECT_EQ(OpenPanels(), under) << "nothing under the advert took the key";
      EXPECT_EQ(TipShown(), ADManager::kWholeAdvertTip);
      PressBack();  // now the question's own back: it closes
    }
    host_.Advance(1.5);  // the tip has gone
    Pump();
  }
}

TEST_F(AdsBackKeyTest, RepeatedBackPressesReachThePanelsOnlyAfterTheAdvertHasGone) {
  StartManager();
  engine::Preferences::SetInt("chekADTips", 0);
  stowlark::AdvertRouting::Offer(AwardType::RefreshProp, 0, 0);
  auto* tips = engine::PanelService::Instance().Open<SmallTipsPanel>(nullptr, engine::Layer::Popup);
  ASSERT_NE(tips, nullptr);
  ASSERT_NE(Screen(), nullptr);
  host_.Advance(1.0);
  Pump();
  PressBack();
  Pump();
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_NE(engine::PanelService::Instance().Get<SmallTipsPanel>(), nullptr) << "the first press was the advert's";
  PressBack();
  host_.Step();
  EXPECT_EQ(engine::PanelService::Instance().Get<SmallTipsPanel>(), nullptr) << "the second one the panel's";
}

}  // namespace
}  // namespace adstest
