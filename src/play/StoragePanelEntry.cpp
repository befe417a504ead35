// How the play screen is opened and made ahead, and its "playScreen" and
// "levelEnd" sections of the automation dump. The main menu's route to it
// is set by the menu.
#include <nlohmann/json.hpp>

#include "core/BadgeCount.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/Binder.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/BoardView.h"
#include "play/GameOverPanel.h"
#include "play/HelpPanel.h"
#include "play/PausePanel.h"
#include "play/PlayScreenEntry.h"
#include "play/ResetConfirmPanel.h"
#include "play/StoragePanel.h"
#include "play/Target.h"
#include "play/WinPanel.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/platform/Language.h"

namespace stowlark {

StoragePanel* StoragePanel::Open() {
  return engine::PanelService::Instance().Open<StoragePanel>(std::make_shared<StoragePanelData>(), engine::Layer::Common);
}

namespace {

// The parts of a play screen's tree made ahead that are drawn as the
// screen will show them.
struct AheadParts {
  engine::Widget<engine::Text> title, undoCount, shuffleCount;
  engine::Widget<engine::Node> tile, strip;
  engine::Widget<engine::Node> greyable[4];  // buttons that turn grey and back as play goes
  void Bind(engine::Binder& b) {
    b(title, "levelTitleText");
    b(undoCount, "backPropText");
    b(shuffleCount, "resetPropText");
    b(tile, "itemTemplate");
    b(strip, "target");
    const char* names[] = {"backProp", "resetProp", "cueProp", "btnStorageBag"};
    for (int i = 0; i < 4; ++i) b(greyable[i], names[i]);
  }
};

// Both looks of a button are made ahead, the grey one on a copy, grey as
// the prop bar makes it (button and icon).
void AddGreyTwin(engine::Node& button) {
  engine::Node* twin = button.Clone(button.Parent());
  engine::Widget<engine::Image> image, icon;
  engine::Binder parts(twin);
  parts.Self(image);
  parts(icon, "icon", engine::Need::Optional);
  for (const auto* part : {&image, &icon})
    if (*part) (*part)->OwnMaterial().SetFloat("_Gray", 1.0f);
}

}  // namespace

void StoragePanel::WarmUp() {
  engine::LayoutWarmup::Options options;
  options.hidden = true;
  options.complete = [](engine::Node& tree) {
    AheadParts parts;
    engine::Binder binder(&tree, nullptr, [](const std::string& name) {
      engine::Log::Error("StoragePanel: the layout made ahead has no \"" + name + "\"");
    });
    parts.Bind(binder);
    if (!binder.Missing().empty()) return;
    parts.title->text = PlayScreenEntry::LevelTitle();
    const auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
    const auto& model = Stowlark::Interface().GetSystem<StoragePlaySystem>();
    // A new board's tiles are drawn when the screen first shows: a tile of
    // every kind of the small level is made ahead.
    engine::Node& tile = parts.tile.GetNode();
    for (const StorageItemConfig& kind : model.CurrentStorageItemConfigs)
      TileFaces::DrawFaceUp(*tile.Clone(tile.Parent()), kind, model);
    parts.undoCount->text = BadgeCount(players.Value(PlayerType::BackProp));
    parts.shuffleCount->text = BadgeCount(players.Value(PlayerType::RefreshProp));
    for (const auto& button : parts.greyable) AddGreyTwin(button.GetNode());
    target::ShowStill(parts.strip.GetNode(), model.CurrentMaxItemIDNumber.Value());
  };
  engine::LayoutWarmup::Add(Name, std::move(options));
}

std::string PlayScreenEntry::LevelTitle() {
  auto& arch = Stowlark::Interface();
  const auto& levels = arch.GetSystem<LevelSystem>();
  const auto& players = arch.GetSystem<PlayerDataSystem>();
  const int level = players.Value(PlayerType::CurrentLevel);
  LevelConfig config;
  if (auto it = levels.LevelDataBindable.find(level); it != levels.LevelDataBindable.end())
    config = it->second->LevelConfig;
  return engine::Tr(config.LevelName) + " " + LevelSystem::SmallLevelName(level, players.Value(PlayerType::CurrentSmallLevel));
}

void PlayScreenEntry::WarmUpWin(const WinPanel& win, const StoragePlaySystem& model, const engine::Node& live) {
  engine::LayoutWarmup::Options options;
  options.complete = [view = win.Ahead(), goal = model.TargetFinish(), rect = engine::NodeRef(const_cast<engine::Node*>(&live))](
                         engine::Node& tree) {
    WinPanel::Fill(tree, view);
    // The strip above the panel shows the goal reached: a strip of the same
    // rectangle on the canvas (only its pictures count, not its place in
    // the tree).
    if (!rect) return;
    engine::Node* strip = tree.CreateChild("target");
    strip->anchorMin = rect->anchorMin;
    strip->anchorMax = rect->anchorMax;
    strip->pivot = rect->pivot;
    strip->anchoredPosition = rect->anchoredPosition;
    strip->sizeDelta = rect->sizeDelta;
    strip->localScale = rect->localScale;
    target::ShowStill(*strip, goal);
  };
  engine::LayoutWarmup::Add("WinPanel", std::move(options));
}

namespace {

nlohmann::ordered_json LevelEndSection() {
  StoragePanel* panel = StoragePanel::Current();
  auto& audio = engine::AudioService::Instance();
  nlohmann::ordered_json out;
  const PlayPopups* popups = panel ? &panel->Popups() : nullptr;
  out["winShown"] = popups && popups->Win().IsShown();
  out["gameOverShown"] = popups && popups->GameOver().IsShown();
  out["resetShown"] = popups && popups->ResetConfirm().IsShown();
  out["pauseShown"] = popups && popups->Pause().IsShown();
  out["helpShown"] = popups && popups->Help().IsShown();
  out["musicOn"] = audio.IsMusicOn();
  out["music"] = audio.PlayingMusic();
  out["soundOn"] = audio.IsSoundOn();
  if (popups) {
    const WinPanel& win = popups->Win();
    const WinReward& r = win.Reward();
    out["reward"] = {{"awardIndex", win.AwardIndex()}, {"coins", r.coins},          {"fragments", r.fragments},
                     {"backProps", r.backProps},       {"refreshProps", r.refreshProps},
                     {"comboBonus", r.comboBonus},     {"streakBonus", r.streakBonus}, {"text", r.multiplierText}};
  }
  return out;
}

}  // namespace

void PlayScreenEntry::RegisterDumpSections() {
  engine::StateDump::Register("levelEnd", LevelEndSection);
  engine::StateDump::Register("playScreen", [] {
    auto* panel = StoragePanel::Current();
    if (!panel) return nlohmann::ordered_json(nullptr);
    const StoragePanel::ViewState s = panel->State();
    nlohmann::ordered_json out;
    out["goalReached"] = s.goalReached;
    out["gameOverShown"] = s.gameOverShown;
    out["comboCount"] = s.comboCount;
    out["comboShown"] = s.comboShown;
    out["selectedBox"] = s.selectedBox;
    out["catRunning"] = s.catRunning;
    out["viewMismatch"] = s.viewMismatch;
    return out;
  });
}

}  // namespace stowlark
