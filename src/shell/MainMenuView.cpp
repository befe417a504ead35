/*
 * Writes the player's progress into a menu tree, finding widgets by name, so the same functions
 * serve an open menu or one built ahead. ShowAll looks up the level's row for the character and
 * mystery box, then fills the bar and the counters from the player's slots. The bar goes in two
 * steps: LevelBarOf gathers plain data from the systems, and ShowLevelBar makes the tree match it.
 * ShowLevelBar can be called repeatedly on the same tree, because it reuses the entries already
 * there.
 */
#include "shell/MainMenuView.h"

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "engine/ui/WidgetAccess.h"
#include "play/CurrencyCounters.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark::mainmenu {

namespace {

constexpr const char* kLockedText = "#473f3b";
constexpr const char* kLockedOutline = "#645c57";
// Won levels read at least as clearly as the ones ahead: a dark brown with
// a warm outline of the same weight as the locked one (a light outline on
// the cream bar washed the label out).
constexpr const char* kWonText = "#5a2e14";
constexpr const char* kWonOutline = "#c98a4b";

engine::Node* Part(engine::Node& menu, const char* name) { return menu.Find(std::string("**/") + name); }

void SetSprite(engine::Node* node, const std::string& sprite) {
  if (auto* image = engine::ComponentIn<engine::Image>(node)) UIViewSystem::Instance().SetSprite(*image, sprite);
}

void SetTextColours(engine::Node* node, const char* text, const char* outline) {
  if (auto* label = engine::ComponentIn<engine::Text>(node)) label->color = UIViewSystem::GetColor(text);
  if (auto* border = engine::ComponentIn<engine::Text2DOutline>(node)) border->color = UIViewSystem::GetColor(outline);
}

// The entries of the level bar, without those being removed.
std::vector<engine::Node*> LevelEntries(engine::Node& generator) {
  // Destroy only queues a node, so a removed entry can still be among the children. Counting it
  // would leave the bar one entry short.
  std::vector<engine::Node*> entries;
  for (auto& child : generator.Children())
    if (!child->IsDestroyQueued()) entries.push_back(child.get());
  return entries;
}

}  // namespace

void ShowCharacter(engine::Node& menu, const LevelConfig& level) {
  engine::SetText(Part(menu, "characterName"), level.LevelName);
  SetSprite(Part(menu, "character"), level.CharacterImageAddress);
  engine::SetText(Part(menu, "dialogText"), level.CharacterTalkInfo);
}

void ShowMysteryBox(engine::Node& menu, const LevelConfig& level) {
  SetSprite(Part(menu, "mysteryBox"), level.MysteryBoxAddress);
}

// The small level is passed in rather than read, so a change handler can hand over the value it
// was given. A level without a row leaves the mark empty.
LevelBar LevelBarOf(const LevelSystem& levels, const PlayerDataSystem& players, const StoragePlaySystem& model,
                    int smallLevel) {
  LevelBar bar;
  bar.level = players.Value(PlayerType::CurrentLevel);
  bar.smallLevel = smallLevel;
  bar.smallLevels = model.GetCurrentLevelConfig();
  if (auto row = levels.LevelConfig.find(bar.level); row != levels.LevelConfig.end())
    bar.mark = row->second.StumblingBlockAddress;
  return bar;
}

void ShowLevelBar(engine::Node& menu, const LevelBar& bar) {
  engine::Node* generator = Part(menu, "levelGenerator");
  engine::Node* entryTemplate = Part(menu, "levelTemplate");
  const size_t n = bar.smallLevels.size();
  std::vector<engine::Node*> entries;
  if (generator) entries = LevelEntries(*generator);
  // Clones are added only for the shortfall. Without a template or generator the bar keeps what it
  // has.
  while (entryTemplate && generator && entries.size() < n) {
    engine::Node* entry = entryTemplate->Clone(generator);
    entry->SetActive(true);
    entries.push_back(entry);
  }
  while (entries.size() > n) {
    // Hidden at once so the bar's grid no longer places it.
    entries.back()->SetActive(false);
    entries.back()->Destroy();
    entries.pop_back();
  }

  // The slider starts at one entry's share and gains a fixed 0.1 per won entry. With 4 entries and
  // small level 3, entries 1 and 2 are won, so v is 0.25 + 0.2 = 0.45.
  float v = entries.empty() ? 0.0f : 1.0f / static_cast<float>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    engine::Node& entry = *entries[i];
    const int k = static_cast<int>(i) + 1;
    engine::Node* name = entry.Find("levelName");
    // Each entry is first put back to the locked look, since a reused one may still show a win
    // from an earlier level; won entries are then painted over it.
    SetSprite(entry.Find("base"), "baseLocked");
    SetSprite(entry.Find("levelImage"), bar.mark);
    engine::SetText(name, LevelSystem::SmallLevelName(bar.level, k));
    SetTextColours(name, kLockedText, kLockedOutline);
    // Small levels count from 1 and entries from 0, hence k. The current small level itself stays
    // locked, as only those before it are won.
    if (k < bar.smallLevel && i < bar.smallLevels.size()) {
      SetSprite(entry.Find("base"), "baseUnlocked");
      SetSprite(entry.Find("levelImage"), bar.smallLevels[i].ItemMaxAddress);
      SetTextColours(name, kWonText, kWonOutline);
      v += 0.1f;
    }
  }
  if (auto* slider = engine::ComponentIn<engine::Slider>(Part(menu, "Slider"))) slider->SetValue(v);
}

void ShowAll(engine::Node& menu) {
  auto& architecture = Stowlark::Interface();
  const auto& levels = architecture.GetSystem<LevelSystem>();
  const auto& players = architecture.GetSystem<PlayerDataSystem>();
  const auto& model = architecture.GetSystem<StoragePlaySystem>();
  // If the level has no row, the character and box keep what the tree already shows, while the bar
  // and counters are still filled.
  if (auto row = levels.LevelConfig.find(players.Value(PlayerType::CurrentLevel)); row != levels.LevelConfig.end()) {
    ShowCharacter(menu, row->second);
    ShowMysteryBox(menu, row->second);
  }
  ShowLevelBar(menu, LevelBarOf(levels, players, model, players.Value(PlayerType::CurrentSmallLevel)));
  ShowCounterNumber(Part(menu, "textCoinNumber"), players.Value(PlayerType::Coin));
  ShowCounterNumber(Part(menu, "textDecorationFragmentsNumber"), players.Value(PlayerType::Decoration));
}

}  // namespace stowlark::mainmenu
