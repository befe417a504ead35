/*
 * Keeps a table of ways to open the menu's screens, indexed by the enum's value. Open announces
 * the request, tries the installed route, then a panel registered under the screen's name, and
 * otherwise logs and returns false.
 */
#include "shell/MainPanelRoutes.h"

#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"

namespace stowlark {

const char* MainMenuScreenName(MainMenuScreen screen) {
  switch (screen) {
    case MainMenuScreen::SetPanel: return "SetPanel";
    case MainMenuScreen::IllustratedPanel: return "IllustratedPanel";
    case MainMenuScreen::ShopPanel: return "ShopPanel";
    case MainMenuScreen::StoragePanel: return "StoragePanel";
    case MainMenuScreen::FitmentPanel: return "FitmentPanel";
    case MainMenuScreen::GetCoinPanel: return "GetCoinPanel";
    case MainMenuScreen::GetDecorationPanel: return "GetDecorationPanel";
    case MainMenuScreen::GuidePanel: return "GuidePanel";
  }
  return "?";
}

MainPanelRoutes& MainPanelRoutes::Instance() {
  static MainPanelRoutes routes;
  return routes;
}

void MainPanelRoutes::Set(MainMenuScreen screen, std::function<void()> open) {
  // The enum's value is the index, so a new screen also needs a larger routes_ array and a case in
  // MainMenuScreenName. An empty function counts as no route.
  routes_[static_cast<int>(screen)] = std::move(open);
}

bool MainPanelRoutes::Has(MainMenuScreen screen) const { return static_cast<bool>(routes_[static_cast<int>(screen)]); }

bool MainPanelRoutes::Open(MainMenuScreen screen) {
  // Announced before the route is read, so a listener may still install the route this request
  // uses.
  requested.Invoke(screen);
  // A copy: opening a screen may install or replace routes.
  auto open = routes_[static_cast<int>(screen)];
  if (!open) {
    // Screens of other layers open by name through the panel registry.
    auto& panels = engine::PanelService::Instance();
    if (panels.IsRegistered(MainMenuScreenName(screen))) {
      panels.Open(MainMenuScreenName(screen), nullptr, engine::Layer::Common);
      return true;
    }
    engine::Log::Info(std::string("MainPanel: ") + MainMenuScreenName(screen) + " is not built yet");
    return false;
  }
  open();
  return true;
}

void MainPanelRoutes::Clear() {
  for (auto& route : routes_) route = nullptr;
  requested.RemoveAllListeners();
}

}  // namespace stowlark
