/*
 * Enters the shell's panels in the panel service under the names they are opened by, then declares
 * the preference keys of the two daily offers, and last installs the advert routing and the state
 * sections.
 */
#include "shell/ShellLayer.h"

#include <string>

#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Preferences.h"
#include "shell/ADManager.h"
#include "shell/DailyAdvertPanel.h"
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
  panels.Register<StartPanel>("StartPanel");
  panels.Register<MainPanel>("MainPanel");
  // Whoever names the menu next (the title, the play screen) gets it warmed
  // up as it will open, the player's place in it.
  engine::LayoutWarmup::SetCompletion("MainPanel", mainmenu::ShowAll);
  // These two names are read from the offers themselves, so the registered name and the one the
  // offer carries cannot drift apart.
  panels.Register<GetCoinPanel>(DailyAdvert::Coins().panel);
  panels.Register<GetDecorationPanel>(DailyAdvert::Fragments().panel);
  panels.Register<SmallTipsPanel>("SmallTipsPanel");
  panels.Register<QuitConfirmPanel>("QuitConfirmPanel");
  panels.Register<SetPanel>("SetPanel");
  panels.Register<ShopPanel>("ShopPanel");
  for (const DailyAdvert* offer : {&DailyAdvert::Coins(), &DailyAdvert::Fragments()}) {
    // Both offers keep their own pair of keys, with an empty date and a count of 0 as the declared
    // values.
    engine::Preferences::Declare(offer->limit.DateKey(), std::string());
    engine::Preferences::Declare(offer->limit.CountKey(), 0);
  }
  ADManager::InstallAdvertRouting();
  RegisterStateSections();
}

}  // namespace stowlark
