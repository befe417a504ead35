#pragma once
#include <functional>
#include <string>

#include "engine/ui/ActionEvent.h"

namespace stowlark {

// The screens the main menu leads to. Each screen's layer installs the way
// to open it at start; a screen not built yet leaves its request in the
// log (and in `requested`) only. The GuidePanel route is taken when a new
// player opens the menu: it opens the tutorial and starts step 1 on the
// menu's btnStart (PanelService::Get<MainPanel>()->btnStart).
enum class MainMenuScreen {
  SetPanel,
  IllustratedPanel,
  ShopPanel,
  StoragePanel,
  FitmentPanel,
  GetCoinPanel,
  GetDecorationPanel,
  GuidePanel,
};

const char* MainMenuScreenName(MainMenuScreen screen);

class MainPanelRoutes {
 public:
  static MainPanelRoutes& Instance();

  // Sets how a screen opens (through the panel service, common layer).
  void Set(MainMenuScreen screen, std::function<void()> open);
  bool Has(MainMenuScreen screen) const;
  // Opens the screen; false when nothing opens it yet.
  bool Open(MainMenuScreen screen);
  // Forgets every route (tests).
  void Clear();

  // Every request, opened or not, in order.
  engine::ActionEvent<MainMenuScreen> requested;

 private:
  std::function<void()> routes_[8];
};

}  // namespace stowlark
