#include "shell/MainMenuView.h"

#include <string>

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/ui/Node.h"
#include "play/CurrencyCounters.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/platform/Language.h"
#include "engine/ui/Translation.h"

namespace stowlark::mainmenu {

namespace {

constexpr const char* kLockedText = "#473f3b";
constexpr const char* kLockedOutline = "#645c57";
// Won levels read at least as clearly as the ones ahead: a dark brown with
// a warm outline of the same weight as the locked one (a light outline on
// the cream bar washed the label out).
constexpr const char* kWonText = "#5a2e14";
constexpr const char* kWonOutline = "#c98a4b";
// The small level played next stands out in the start button's orange.
constexpr const char* kCurrentText = "#a8401a";
constexpr const char* kCurrentOutline = "#ffd9a8";
// Items ahead show as their shape only, in the locked label's brown.
constexpr engine::Color kAheadShape{0.36f, 0.31f, 0.29f, 0.55f};
constexpr float kCurrentScale = 1.15f;

void SetSprite(engine::Image& image, const std::string& sprite) { UIViewSystem::Instance().SetSprite(image, sprite); }

void SetTextColours(LevelEntry& entry, const char* text, const char* outline) {
  entry.levelName->color = UIViewSystem::GetColor(text);
  entry.levelNameOutline->color = UIViewSystem::GetColor(outline);
}

}  // namespace

void MenuView::Bind(engine::Binder& b) {
  b(character_, "character");
  b(characterName_, "characterName");
  b(dialogBox_, "dialogBox");
  b(dialogText_, "dialogText");
  b(textCoinNumber_, "textCoinNumber");
  b(textFragments_, "textDecorationFragmentsNumber");
  b(slider_, "Slider");
  b(mysteryBox_, "mysteryBox");
  b(levelTemplate_, "levelTemplate");
  b(levelGenerator_, "levelGenerator");
  b(startLabel_, "startLabel");
}

void MenuView::ShowCharacter(const LevelConfig& level) {
  engine::SetTranslatedText(*characterName_, level.LevelName);
  SetSprite(*character_, level.CharacterImageAddress);
  engine::SetTranslatedText(*dialogText_, level.CharacterTalkInfo);
}

void MenuView::ShowMysteryBox(const LevelConfig& level) { SetSprite(*mysteryBox_, level.MysteryBoxAddress); }

LevelBar LevelBarOf(const LevelSystem& levels, const PlayerDataSystem& players, const StoragePlaySystem& model,
                    int smallLevel) {
  LevelBar bar;
  bar.level = players.Value(PlayerType::CurrentLevel);
  bar.smallLevel = smallLevel;
  bar.smallLevels = model.GetCurrentLevelConfig();
  return bar;
}

void MenuView::ShowLevelBar(const LevelBar& bar) {
  engine::Node& generator = levelGenerator_.GetNode();
  // The entries made earlier, without those being removed.
  std::vector<LevelEntry> entries;
  for (auto& child : generator.Children())
    if (!child->IsDestroyQueued()) entries.push_back(engine::Template<LevelEntry>::BindRow(*child));
  const size_t n = bar.smallLevels.size();
  while (entries.size() < n) entries.push_back(levelTemplate_.Make(generator));
  while (entries.size() > n) {
    // Hidden at once so the bar's grid no longer places it.
    entries.back().root->SetActive(false);
    entries.back().root->Destroy();
    entries.pop_back();
  }

  float v = entries.empty() ? 0.0f : 1.0f / static_cast<float>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    LevelEntry& entry = entries[i];
    const int k = static_cast<int>(i) + 1;
    const bool won = k < bar.smallLevel;
    const bool current = k == bar.smallLevel;
    SetSprite(*entry.base, won || current ? "baseUnlocked" : "baseLocked");
    SetSprite(*entry.levelImage, bar.smallLevels[i].ItemMaxAddress);
    entry.levelImage->silhouette = !won && !current;
    entry.levelImage->color = won || current ? engine::Color{1, 1, 1, 1} : kAheadShape;
    entry.currentMark.SetShown(current);
    entry.root->localScale = current ? engine::Vec2{kCurrentScale, kCurrentScale} : engine::Vec2{1, 1};
    // The bar is one level's: its stages by number, the start button names
    // the level ("10-10" ten across would not fit a small window).
    entry.levelName->text = std::to_string(k);
    if (current) SetTextColours(entry, kCurrentText, kCurrentOutline);
    else SetTextColours(entry, won ? kWonText : kLockedText, won ? kWonOutline : kLockedOutline);
    if (won) v += 0.1f;
  }
  slider_->SetValue(v);
  // Remade in the player's language when it changes.
  engine::SetTextSource(*startLabel_, [name = LevelSystem::SmallLevelName(bar.level, bar.smallLevel)] {
    return engine::Fmt(engine::Tr("开始 {0}"), {name});
  });
}

void MenuView::ShowAll() {
  auto& architecture = Stowlark::Interface();
  const auto& levels = architecture.GetSystem<LevelSystem>();
  const auto& players = architecture.GetSystem<PlayerDataSystem>();
  const auto& model = architecture.GetSystem<StoragePlaySystem>();
  if (auto row = levels.LevelConfig.find(players.Value(PlayerType::CurrentLevel)); row != levels.LevelConfig.end()) {
    ShowCharacter(row->second);
    ShowMysteryBox(row->second);
  }
  ShowLevelBar(LevelBarOf(levels, players, model, players.Value(PlayerType::CurrentSmallLevel)));
  ShowCounterNumber(&textCoinNumber_.GetNode(), static_cast<float>(players.Value(PlayerType::Coin)));
  ShowCounterNumber(&textFragments_.GetNode(), static_cast<float>(players.Value(PlayerType::Decoration)));
}

void ShowAll(engine::Node& menu) {
  MenuView view;
  engine::Binder binder(&menu);
  view.Bind(binder);
  if (!binder.Missing().empty()) {
    engine::Log::Error("main menu warm-up: the layout lacks \"" + binder.Missing().front() + "\"");
    return;
  }
  view.ShowAll();
}

}  // namespace stowlark::mainmenu
