// The decoration layer's screens and its section of the script driver's
// dump:
//
//   "decoration": {
//     "fragments": 12,
//     "sets": [{"id": 1, "state": "Unlocked", "awardGet": false, "placed": 1, "total": 6}, ...],
//     "pieces": [{"set": 1, "piece": 1, "state": "Finished"}, ...],   // FitmentData in list order
//     "activities": [{"id": 1, "open": false, "finished": false, "awardGet": false}, ...],
//     "activityPieces": [{"activity": 1, "piece": 1, "state": "Locked"}, ...],
//     "view": {"shown": true, "set": 1, "loose": 2, "placed": 1, "max": 6},  // null when the screen is closed
//     "activityView": {"shown": true, "activity": 1, "indoor": false, "loose": 1, "placed": 3,
//                      "outdoor": 7, "indoorPieces": 6}                   // null when the screen is closed
//   }
// "placed"/"total" of a set count its piece records (0/0 for a set without
// records: locked, or finished and cleared).
#include "decoration/DecorationLayer.h"

#include <nlohmann/json.hpp>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "decoration/ActivityView.h"
#include "decoration/FitmentPanel.h"
#include "decoration/IllustratedPanel.h"
#include "decoration/IllustratedSystem.h"
#include "decoration/SetBuildView.h"
#include "engine/app/StateDump.h"
#include "engine/panels/PanelService.h"

namespace stowlark {
namespace {

nlohmann::ordered_json DumpDecoration() {
  using J = nlohmann::ordered_json;
  auto& arch = Stowlark::Interface();
  if (!arch.HasSystem<FitmentLevelDataSystem>() || !arch.HasSystem<FitmentDataSystem>()) return J(nullptr);
  auto& levels = arch.GetSystem<FitmentLevelDataSystem>();
  auto& pieces = arch.GetSystem<FitmentDataSystem>();
  J out = J::object();
  out["fragments"] = arch.GetSystem<PlayerDataSystem>().Value(PlayerType::Decoration);
  J sets = J::array();
  for (const auto& [id, set] : levels.FitmentLevelBindableDatas) {
    const auto [all, finished] = pieces.GetFitmentDataCount(id);
    sets.push_back({{"id", id},
                    {"state", FitmentLevelStateName(set->FitmentLevelLocked.Value())},
                    {"awardGet", set->FitmentAwardGet.Value()},
                    {"placed", finished},
                    {"total", all}});
  }
  out["sets"] = sets;
  J setPieces = J::array();
  for (const auto& r : pieces.FitmentData)
    setPieces.push_back({{"set", r.FitmentID}, {"piece", r.BuildID}, {"state", FitmentStateName(static_cast<FitmentState>(r.State))}});
  out["pieces"] = setPieces;
  J activities = J::array();
  for (const auto& [id, a] : levels.FitmentActivityDataBindableProperty)
    activities.push_back({{"id", id},
                          {"open", a->FitmentActivityLocked.Value()},
                          {"finished", a->FitmentActivityFinished.Value()},
                          {"awardGet", a->FitmentActivityAwardGet.Value()}});
  out["activities"] = activities;
  J activityPieces = J::array();
  for (const auto& r : pieces.FitmentActivityBuildingData)
    activityPieces.push_back({{"activity", r.FitmentActivityLevelID},
                              {"piece", r.BuildID},
                              {"state", FitmentStateName(static_cast<FitmentState>(r.BuildState))}});
  out["activityPieces"] = activityPieces;
  auto* panel = engine::PanelService::Instance().Get<FitmentPanel>();
  if (!panel) {
    out["view"] = nullptr;
    out["activityView"] = nullptr;
  } else {
    const ActivityView& activity = *panel->Parts().activity;
    const ActivityView::Snapshot now = activity.Now();
    const SetBuildView& build = *panel->Parts().build;
    out["activityView"] = {{"shown", activity.IsShown()},
                           {"activity", now.activity},
                           {"indoor", now.indoor},
                           {"loose", now.loose},
                           {"placed", now.placed},
                           {"outdoor", now.outdoor},
                           {"indoorPieces", now.indoorPieces}};
    out["view"] = {{"shown", build.IsShown()},
                   {"set", build.SetID()},
                   {"loose", build.LoosePieces().size()},
                   {"placed", build.Placed()},
                   {"max", build.PieceCount()}};
  }
  return out;
}

}  // namespace

void RegisterDecorationLayer() {
  auto& panels = engine::PanelService::Instance();
  panels.Register<FitmentPanel>("FitmentPanel");
  panels.Register<IllustratedPanel>("IllustratedPanel");
  IllustratedSystem::Install();
  engine::StateDump::Register("decoration", DumpDecoration);
}

}  // namespace stowlark
