/*
 * Ties panel classes to names, so that code such as the title's start button can open a panel
 * without including its class.
 */
#include "shell/ShellLayer.h"

#include <string>

#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Preferences.h"
#include "shell/ADManager.h"
#include "shell/GetCoinPanel.h"
#include "shell/MainMenuView.h"
#include "shell/MainPanel.h"
#include "shell/QuitConfirmPanel.h"
#include "shell/SetPanel.h"
#include "shell/ShopPanel.h"
#include "shell/SmallTipsPanel.h"
#include "shell/StartPanel.h"
#include "shell/StateSections.h"

namespace stowlark {

void RegisterShellLayer() {
  auto& panels = engine::PanelService::Instance();
  // Other code repeats these strings: StartPanel warms up and opens "MainPanel", and ShopPanel
  // finds the menu by it, so a renamed entry has to change there as well.
  panels.Register<StartPanel>("StartPanel");
  panels.Register<MainPanel>("MainPanel");
  // Whoever names the menu next (the title, the play screen) gets it warmed
  // up as it will open, the player's place in it.
  engine::LayoutWarmup::SetCompletion("MainPanel", mainmenu::ShowAll);
  panels.Register<GetCoinPanel>("GetCoinPanel");
  panels.Register<SmallTipsPanel>("SmallTipsPanel");
  panels.Register<QuitConfirmPanel>("QuitConfirmPanel");
  panels.Register<SetPanel>("SetPanel");
  panels.Register<ShopPanel>("ShopPanel");
  // The second argument sets the type along with the value: the dates are strings, the counts
  // integers.
  engine::Preferences::Declare(GetCoinPanel::LAST_PURCHASE_DATE_KEY, std::string());
  engine::Preferences::Declare(GetCoinPanel::PURCHASE_COUNT_KEY, 0);
  engine::Preferences::Declare("LastPurchaseDecorationDate", std::string());
  engine::Preferences::Declare("PurchaseDecorationCount", 0);
  ADManager::InstallAdvertRouting();
  RegisterStateSections();
}

}  // namespace stowlark
