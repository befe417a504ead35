#include "shell/StartPanel.h"

#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"

namespace stowlark {

void StartPanel::OpenMainPanel() { engine::PanelService::Instance().Open("MainPanel"); }

void StartPanel::OnInit(engine::PanelData*) {
  Bind(btnStart_, "btnStartPanelStart");
  OnClick(btnStart_, &StartPanel::OpenMainPanel);
  // The main menu comes next: its pictures are made while the title shows.
  engine::LayoutWarmup::Add("MainPanel");
}

}  // namespace stowlark
