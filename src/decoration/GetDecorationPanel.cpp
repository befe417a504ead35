#include "decoration/GetDecorationPanel.h"

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/DailyAdvertLimit.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/UIViewSystem.h"

namespace stowlark {

namespace {
void SetText(const engine::NodeRef& node, const std::string& value) {
  if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) text->text = value;
}
engine::Button* ButtonAt(const engine::NodeRef& node) { return node ? node->GetComponent<engine::Button>() : nullptr; }
}  // namespace

void GetDecorationPanel::CheckDailyDecorationReset() { DailyAdvertLimit::Decoration().ResetIfNewDay(); }

int GetDecorationPanel::GetRemainingPurchasesDecoration() { return DailyAdvertLimit::Decoration().Count(); }

void GetDecorationPanel::OnInit(engine::PanelData*) {
  engine::Node& root = Root();
  DecorationAcquistionTips = root.Find("**/DecorationAcquistionTips");
  textGetDecorationNumber = root.Find("**/textGetDecorationNumber");
  btnGetDecorationBuy = root.Find("**/btnGetDecorationBuy");
  textBuyDecorationNumber = root.Find("**/textBuyDecorationNumber");
  textBuyDecorationNumberTips = root.Find("**/textBuyDecorationNumberTips");
  btnGetDecorationClose = root.Find("**/btnGetDecorationClose");

  CheckDailyDecorationReset();
  CurrentBuyNumber.SetValue(GetRemainingPurchasesDecoration());
  engine::Log::Info("今日已看碎片广告次数: " + std::to_string(CurrentBuyNumber.Value()));
  SetText(textBuyDecorationNumberTips, "×" + std::to_string(m_DecorationNumber));

  auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
  UnregisterWhenDestroyed(players.Price(PlayerType::Decoration).RegisterWithInitValue(
      [this](const int& n) { SetText(textGetDecorationNumber, std::to_string(n)); }));

  decorationRect = DecorationAcquistionTips;
  decorationTarget = {};
  for (engine::Panel* panel : engine::PanelService::Instance().OpenPanels())
    if (panel->Name() == "MainPanel") decorationTarget = panel->Root().Find("**/textDecorationFragmentsNumber");

  UnregisterWhenDestroyed(CurrentBuyNumber.RegisterWithInitValue([this](const int& n) { OnBuyNumberChanged(n); }));
  // The reward itself (fragments, the day's count) is the shell's; this is
  // the panel's half.
  UnregisterWhenDestroyed(AdRewardEvents::Register(AwardType::GetDecoration, [this](const AdReward&) { OnRewarded(); }));

  if (auto* close = ButtonAt(btnGetDecorationClose)) {
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([this] { Close(); });
  }
}

void GetDecorationPanel::OnBuyNumberChanged(int n) {
  SetText(textBuyDecorationNumber, DailyAdvertLimit::Decoration().BuyNumberText(n));
  engine::Preferences::SetInt(PURCHASEDecoration_COUNT_KEY, n);
  engine::Preferences::Save();
  SetBuyUsable(n < MAX_DAILY_PURCHASESDecoration);
}

void GetDecorationPanel::SetBuyUsable(bool usable) {
  auto* buy = ButtonAt(btnGetDecorationBuy);
  if (!buy) return;
  buy->onClick.RemoveAllListeners();
  if (usable) buy->onClick.AddListener([] { AdvertRouting::Offer(AwardType::GetDecoration, 0, 0); });
  if (auto* image = btnGetDecorationBuy->GetComponent<engine::Image>())
    image->OwnMaterial().SetFloat("_Gray", usable ? 0.0f : 1.0f);
}

void GetDecorationPanel::OnRewarded() {
  CurrentBuyNumber.SetValue(GetRemainingPurchasesDecoration());
  if (decorationRect && decorationTarget)
    UIViewSystem::Instance().CurrencyPlayAnimation(*decorationRect, *decorationTarget, CurrencyType::Decoration);
}

}  // namespace stowlark
