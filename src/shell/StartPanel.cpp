#include "shell/StartPanel.h"

#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"

namespace stowlark {

void StartPanel::OpenMainPanel() { engine::PanelService::Instance().Open("MainPanel"); }

void StartPanel::OnInit(engine::PanelData*) {
  Bind(btnStartPanelStart, "btnStartPanelStart");
  Bind(startcloud1, "startcloud1");
  Bind(startcloud3, "startcloud3");
  Bind(startcloud4, "startcloud4");
  Bind(startcharacter2, "startcharacter2");
  Bind(startLOGO, "startLOGO");
  OnClick(btnStartPanelStart.Get(), &StartPanel::OpenMainPanel);
  // The main menu comes next: its pictures are made while the title shows.
  engine::LayoutWarmup::Add("MainPanel");
}

}  // namespace stowlark
