#include "shell/StartPanel.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/ButtonExtensions.h"

namespace stowlark {
namespace {
std::function<void()>& MainPanelOpener() {
  static std::function<void()> open;
  return open;
}
}  // namespace

void StartPanel::SetOpenMainPanel(std::function<void()> open) { MainPanelOpener() = std::move(open); }

void StartPanel::OpenMainPanel() {
  if (MainPanelOpener()) {
    MainPanelOpener()();
  } else {
    engine::Log::Warning("StartPanel: no main menu to open yet");
  }
}

void StartPanel::OnInit(engine::PanelData*) {
  engine::Node& root = Root();
  btnStartPanelStart = root.Find("**/btnStartPanelStart");
  startcloud1 = root.Find("**/startcloud1");
  startcloud3 = root.Find("**/startcloud3");
  startcloud4 = root.Find("**/startcloud4");
  startcharacter2 = root.Find("**/startcharacter2");
  startLOGO = root.Find("**/startLOGO");
  engine::Button* button = btnStartPanelStart ? btnStartPanelStart->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::Log::Error("StartPanel: the layout has no button btnStartPanelStart");
    return;
  }
  button->onClick.RemoveAllListeners();
  ButtonExtensions::AddClickSound(*button);
  button->onClick.AddListener(&StartPanel::OpenMainPanel);
}

}  // namespace stowlark
