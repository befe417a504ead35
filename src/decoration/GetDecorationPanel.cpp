/*
 * Shows the player's decoration fragments and offers more for watching an advert, up to a daily
 * limit. The day's count is loaded into CurrentBuyNumber, whose subscription updates the text, the
 * stored count and the state of the buy button. A click hands over to AdvertRouting; when the
 * reward event arrives, the count is read again through the same path and the currency animation
 * plays.
 */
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
#include "engine/ui/WidgetAccess.h"
#include "play/UIViewSystem.h"

namespace stowlark {

void GetDecorationPanel::CheckDailyDecorationReset() { DailyAdvertLimit::Decoration().ResetIfNewDay(); }

// The value is the number of adverts already watched today, not the number left: the log in OnInit
// and the limit test in OnBuyNumberChanged both use it that way.
int GetDecorationPanel::GetRemainingPurchasesDecoration() { return DailyAdvertLimit::Decoration().Count(); }

void GetDecorationPanel::OnInit(engine::PanelData*) {
  Bind(DecorationAcquistionTips, "DecorationAcquistionTips");
  Bind(textGetDecorationNumber, "textGetDecorationNumber");
  Bind(btnGetDecorationBuy, "btnGetDecorationBuy");
  Bind(textBuyDecorationNumber, "textBuyDecorationNumber");
  Bind(textBuyDecorationNumberTips, "textBuyDecorationNumberTips");
  Bind(btnGetDecorationClose, "btnGetDecorationClose");

  // Must run before the count is read, or the limit of an earlier day could still apply.
  CheckDailyDecorationReset();
  CurrentBuyNumber.SetValue(GetRemainingPurchasesDecoration());
  engine::Log::Info("今日已看碎片广告次数: " + std::to_string(CurrentBuyNumber.Value()));
  engine::SetText(textBuyDecorationNumberTips.Get(), "×" + std::to_string(m_DecorationNumber));

  auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
  UnregisterWhenDestroyed(players.Price(PlayerType::Decoration).RegisterWithInitValue(
      [this](const int& n) { engine::SetText(textGetDecorationNumber.Get(), std::to_string(n)); }));

  decorationRect = DecorationAcquistionTips;
  // The animation flies to the fragment counter of the main panel. If that panel is not there the
  // target stays empty and OnRewarded skips the animation.
  decorationTarget = {};
  if (engine::Panel* menu = engine::PanelService::Instance().Get("MainPanel"))
    decorationTarget = menu->Root().Find("**/textDecorationFragmentsNumber");

  // The first call comes at once, so the button has its right state as soon as the panel opens.
  UnregisterWhenDestroyed(CurrentBuyNumber.RegisterWithInitValue([this](const int& n) { OnBuyNumberChanged(n); }));
  // The reward itself (fragments, the day's count) is the shell's; this is
  // the panel's half.
  UnregisterWhenDestroyed(AdRewardEvents::Register(AwardType::GetDecoration, [this](const AdReward&) { OnRewarded(); }));

  OnClick(btnGetDecorationClose.Get(), [this] { Close(); }, engine::ClickSound::None);
}

bool GetDecorationPanel::OnBack() {
  Close();
  return true;
}

void GetDecorationPanel::OnBuyNumberChanged(int n) {
  engine::SetText(textBuyDecorationNumber.Get(), DailyAdvertLimit::Decoration().BuyNumberText(n));
  engine::Preferences::SetInt(PURCHASEDecoration_COUNT_KEY, n);
  engine::Preferences::Save();
  // With a limit of 5, a count of 4 leaves the button usable and 5 turns it off.
  SetBuyUsable(n < MAX_DAILY_PURCHASESDecoration);
}

void GetDecorationPanel::SetBuyUsable(bool usable) {
  // Inert, not hidden, at the day's limit; grey as every unusable button.
  if (usable) {
    OnClick(btnGetDecorationBuy.Get(), [] { AdvertRouting::Offer(AwardType::GetDecoration, 0, 0); },
            engine::ClickSound::None);
  } else if (auto* buy = engine::ComponentIn<engine::Button>(btnGetDecorationBuy.Get())) {
    buy->onClick.RemoveAllListeners();
  }
  if (auto* image = engine::ComponentIn<engine::Image>(btnGetDecorationBuy.Get()))
    image->OwnMaterial().SetFloat("_Gray", usable ? 0.0f : 1.0f);
}

// Reads the count again instead of adding one, because the day's count is kept outside this panel.
void GetDecorationPanel::OnRewarded() {
  CurrentBuyNumber.SetValue(GetRemainingPurchasesDecoration());
  if (decorationRect && decorationTarget)
    UIViewSystem::Instance().CurrencyPlayAnimation(*decorationRect, *decorationTarget, CurrencyType::Decoration);
}

}  // namespace stowlark
