/*
 * Runs the panel that offers coins for an advert and keeps its texts in step with two observed
 * values, the player's coins and the day's purchase count. A tap on the buy button only offers the
 * advert; the reward code later raises CurrentBuyNumber, and that change refreshes the text, saves
 * the count and closes the offer at the limit. The daily rules themselves come from
 * DailyAdvertLimit.
 */
#include "shell/GetCoinPanel.h"

#include "core/AdvertRouting.h"
#include "core/DailyAdvertLimit.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace stowlark {
namespace {
void SetText(engine::Node* node, const std::string& value) {
  // A missing node or one without a Text is skipped.
  if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) text->text = value;
}
}  // namespace

bool GetCoinPanel::ResetDailyCountIfNewDay() { return DailyAdvertLimit::Coins().ResetIfNewDay(); }

bool GetCoinPanel::CanBuyToday() { return DailyAdvertLimit::Coins().CanWatchToday(); }

std::string GetCoinPanel::BuyNumberText(int n) { return DailyAdvertLimit::Coins().BuyNumberText(n); }

void GetCoinPanel::OnInit(engine::PanelData*) {
  m_PlayerDataSystem = &Stowlark::Interface().GetSystem<PlayerDataSystem>();
  Bind(coinAcquistionTips, "coinAcquistionTips");
  Bind(coinIcon, "coinIcon");
  Bind(textCoinNumber, "textCoinNumber");
  Bind(btnGetCoinBuy, "btnGetCoinBuy");
  Bind(textBuyNumber, "textBuyNumber");
  Bind(textBuyCoinNumber, "textBuyCoinNumber");
  Bind(btnGetCoinClose, "btnGetCoinClose");
  Bind(CoinParent, "CoinParent");

  // Must run before the count is read, or an earlier day's count would be shown and saved again as
  // today's.
  ResetDailyCountIfNewDay();
  CurrentBuyNumber.SetValue(engine::Preferences::GetInt(PURCHASE_COUNT_KEY, 0));

  UnregisterWhenDestroyed(m_PlayerDataSystem->Price(PlayerType::Coin).RegisterWithInitValue(
      [this](const int& coins) { SetText(textCoinNumber.Get(), std::to_string(coins)); }));
  SetText(textBuyCoinNumber.Get(), "×" + std::to_string(m_CoinNumber));

  coinRect = coinAcquistionTips;
  // The main menu's coin counter is where the coins fly to.
  coinTarget = {};
  // Without an open MainPanel the target stays empty, and the reward is then paid without the coin
  // flight.
  for (engine::Panel* panel : engine::PanelService::Instance().OpenPanels())
    if (panel->Name() == "MainPanel") coinTarget = panel->Root().Find("**/textCoinNumber");

  OnClick(btnGetCoinBuy.Get(), [] { AdvertRouting::Offer(AwardType::GetCoin, 0, 0); });
  // Registered after the click handler because it calls OnBuyNumberChanged at once: with the count
  // already at 5, that call has to find the handler in place to remove it.
  UnregisterWhenDestroyed(CurrentBuyNumber.RegisterWithInitValue([this](const int& n) { OnBuyNumberChanged(n); }));

  OnClick(btnGetCoinClose.Get(), [this] { Close(); });
}

void GetCoinPanel::OnBuyNumberChanged(int n) {
  SetText(textBuyNumber.Get(), BuyNumberText(n));
  engine::Preferences::SetInt(PURCHASE_COUNT_KEY, n);
  // Written at once: a game killed after an advert keeps the day's count.
  engine::Preferences::Save();
  // With a limit of 5, a count of 4 keeps the button working and 5 strips its listeners.
  if (n > MAX_DAILY_PURCHASES - 1)
    if (auto* buy = btnGetCoinBuy ? btnGetCoinBuy->GetComponent<engine::Button>() : nullptr)
      buy->onClick.RemoveAllListeners();
}

}  // namespace stowlark
