// How the play screen is opened, and its "playScreen" section of the
// automation dump. The main menu's route to it is set by the menu.
#include "engine/app/StateDump.h"
#include "engine/panels/PanelService.h"
#include "play/StoragePanel.h"

namespace stowlark {

StoragePanel* StoragePanel::Open() {
  return engine::PanelService::Instance().Open<StoragePanel>(std::make_shared<StoragePanelData>(), engine::Layer::Common);
}

void StoragePanel::RegisterDumpSection() {
  engine::StateDump::Register("playScreen", [] {
    auto* panel = engine::PanelService::Instance().Get<StoragePanel>();
    if (!panel) return nlohmann::ordered_json(nullptr);
    const ViewState s = panel->State();
    nlohmann::ordered_json out;
    out["goalReached"] = s.goalReached;
    out["gameOverShown"] = s.gameOverShown;
    out["comboCount"] = s.comboCount;
    out["comboShown"] = s.comboShown;
    out["selectedBox"] = s.selectedBox;
    out["catRunning"] = s.catRunning;
    out["viewMismatch"] = panel->ViewMismatch(true);
    return out;
  });
}

}  // namespace stowlark
