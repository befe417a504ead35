#include "shell/GetCoinPanel.h"

#include <algorithm>
#include <regex>

#include "core/AdvertRouting.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace stowlark {
namespace {
void SetText(engine::Node* node, const std::string& value) {
  if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) text->text = value;
}
bool IsDay(const std::string& text) {
  static const std::regex day(R"(\d{4}-\d{2}-\d{2})");
  return std::regex_match(text, day);
}
}  // namespace

bool GetCoinPanel::ResetDailyCountIfNewDay() {
  const std::string today = engine::LocalClock::Today();
  const bool has = engine::Preferences::HasKey(LAST_PURCHASE_DATE_KEY);
  const std::string stored = has ? engine::Preferences::GetString(LAST_PURCHASE_DATE_KEY) : std::string();
  // "YYYY-MM-DD" orders as text in calendar order.
  if (has && IsDay(stored) && stored >= today) return false;
  engine::Preferences::SetString(LAST_PURCHASE_DATE_KEY, today);
  engine::Preferences::SetInt(PURCHASE_COUNT_KEY, 0);
  engine::Preferences::Save();
  return true;
}

bool GetCoinPanel::CanBuyToday() {
  const std::string stored = engine::Preferences::GetString(LAST_PURCHASE_DATE_KEY, "");
  // A count of an earlier day no longer binds; the panel's next opening
  // resets it.
  if (!IsDay(stored) || stored < engine::LocalClock::Today()) return true;
  return engine::Preferences::GetInt(PURCHASE_COUNT_KEY, 0) < MAX_DAILY_PURCHASES;
}

std::string GetCoinPanel::BuyNumberText(int n) {
  return "可购买次数:" + std::to_string(std::max(0, MAX_DAILY_PURCHASES - n)) + "/" +
         std::to_string(MAX_DAILY_PURCHASES);
}

void GetCoinPanel::OnInit(engine::PanelData*) {
  m_PlayerDataSystem = &Stowlark::Interface().GetSystem<PlayerDataSystem>();
  engine::Node& root = Root();
  coinAcquistionTips = root.Find("**/coinAcquistionTips");
  coinIcon = root.Find("**/coinIcon");
  textCoinNumber = root.Find("**/textCoinNumber");
  btnGetCoinBuy = root.Find("**/btnGetCoinBuy");
  textBuyNumber = root.Find("**/textBuyNumber");
  textBuyCoinNumber = root.Find("**/textBuyCoinNumber");
  btnGetCoinClose = root.Find("**/btnGetCoinClose");
  CoinParent = root.Find("**/CoinParent");

  ResetDailyCountIfNewDay();
  CurrentBuyNumber.SetValue(engine::Preferences::GetInt(PURCHASE_COUNT_KEY, 0));

  UnregisterWhenDestroyed(m_PlayerDataSystem->Price(PlayerType::Coin).RegisterWithInitValue(
      [this](const int& coins) { SetText(textCoinNumber.Get(), std::to_string(coins)); }));
  SetText(textBuyCoinNumber.Get(), "×" + std::to_string(m_CoinNumber));

  coinRect = coinAcquistionTips;
  // The main menu's coin counter is where the coins fly to.
  coinTarget = {};
  for (engine::Panel* panel : engine::PanelService::Instance().OpenPanels())
    if (panel->Name() == "MainPanel") coinTarget = panel->Root().Find("**/textCoinNumber");

  if (auto* buy = btnGetCoinBuy ? btnGetCoinBuy->GetComponent<engine::Button>() : nullptr) {
    buy->onClick.RemoveAllListeners();
    buy->onClick.AddListener([] { AdvertRouting::Offer(AwardType::GetCoin, 0, 0); });
  }
  UnregisterWhenDestroyed(CurrentBuyNumber.RegisterWithInitValue([this](const int& n) { OnBuyNumberChanged(n); }));

  if (auto* close = btnGetCoinClose ? btnGetCoinClose->GetComponent<engine::Button>() : nullptr) {
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([this] { Close(); });
  }
}

void GetCoinPanel::OnBuyNumberChanged(int n) {
  SetText(textBuyNumber.Get(), BuyNumberText(n));
  engine::Preferences::SetInt(PURCHASE_COUNT_KEY, n);
  // Written at once: a game killed after an advert keeps the day's count.
  engine::Preferences::Save();
  if (n > MAX_DAILY_PURCHASES - 1)
    if (auto* buy = btnGetCoinBuy ? btnGetCoinBuy->GetComponent<engine::Button>() : nullptr)
      buy->onClick.RemoveAllListeners();
}

}  // namespace stowlark
