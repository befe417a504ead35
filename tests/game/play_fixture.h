#pragma once
// The play screen opened headless on the packaged tables, with helpers to
// lay out a board, tap boxes and compare the tile views with the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameReset.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/HeadlessHost.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/StoragePanel.h"
#include "play/PlayLayer.h"
#include "play/WinPanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/PuzzleSystems.h"
#include "puzzle/StoragePlaySystem.h"
#include "support/TempDataDir.h"

namespace playtest {

using engine::Node;
using stowlark::BoxState;
using stowlark::ClickState;
using stowlark::PlayerType;
using stowlark::StoragePanel;
using stowlark::StoragePlaySystem;

// One box of a board written in a test: its state and its tiles as kinds,
// bottom first. A kind is its rank in the small level's chain (1 = the
// first kind); a negative kind is a face-down tile of that kind.
struct BoxSpec {
  BoxState state = BoxState::Unlocked;
  std::vector<int> kinds;
};

class PlayFixture : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::SetEcho(false);
    ResetEngine();
    engine::Random::Seed(11);
    stowlark::InstallPuzzleSystems();
    stowlark::RegisterPlayLayer();
    // A chain of four kinds whose third is still short of the goal, seven
    // boxes of which five are open.
    SelectLevel(1, 3);
  }
  void TearDown() override {
    ResetEngine();
    engine::Log::SetEcho(true);
  }
  static void ResetEngine() { testsupport::ResetGameState(); }

  StoragePlaySystem& Model() { return stowlark::Stowlark::Interface().GetSystem<StoragePlaySystem>(); }
  stowlark::PlayerDataSystem& Players() { return stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>(); }

  // Selects small level (level, small) with a new, empty board.
  void SelectLevel(int level, int small) {
    auto& players = Players();
    players.Price(PlayerType::CurrentLevel).SetValueWithoutEvent(level);
    players.Price(PlayerType::CurrentSmallLevel).SetValueWithoutEvent(small == 1 ? 2 : 1);
    players.Price(PlayerType::CurrentSmallLevel).SetValue(small);
  }

  // A tile of rank `kind` of the current small level (negative: face down).
  stowlark::StorageItemConfig Tile(int kind) {
    auto& model = Model();
    auto tile = model.CurrentStorageItemConfigs.at(std::abs(kind) - 1).TileCopy();
    if (kind < 0) tile.ItemState = stowlark::ItemState::Barrier;
    return tile;
  }

  // Writes the board into the model (boxes past the list keep their state
  // and are emptied), as a saved board.
  void WriteBoard(const std::vector<BoxSpec>& boxes) {
    auto& model = Model();
    for (size_t i = 0; i < model.TidyBox.size(); ++i) {
      auto& box = *model.TidyBox[i];
      box.Items().clear();
      if (i < boxes.size()) {
        for (int k : boxes[i].kinds) box.Items().push_back(Tile(k));
        box.BoxState.SetValue(boxes[i].state);
      }
    }
    model.IsNewLevel.SetValue(false);
    model.Save();
  }

  // Opens the play screen and lets every opening flight land.
  StoragePanel& OpenPanel() {
    panel_ = StoragePanel::Open();
    EXPECT_NE(panel_, nullptr);
    host_.Advance(1.5);
    engine::AudioService::Instance().TakePlayedSounds();
    return *panel_;
  }
  // The board written and shown on a freshly opened play screen.
  StoragePanel& OpenWith(const std::vector<BoxSpec>& boxes) {
    WriteBoard(boxes);
    return OpenPanel();
  }

  // The level being played, as its table row says.
  stowlark::LevelConfig CurrentLevelConfig() {
    const auto& levels = stowlark::Stowlark::Interface().GetSystem<stowlark::LevelSystem>();
    return levels.LevelConfig.at(Players().Value(stowlark::PlayerType::CurrentLevel));
  }
  Node& BoxButton(int box) { return panel_->Board().BoxButton(box); }
  Node& Container(int box) { return panel_->Board().Container(box); }
  std::vector<Node*> Tiles(int box) { return panel_->Board().Tiles(box); }
  static engine::Button& ButtonOf(Node& node) { return *node.GetComponent<engine::Button>(); }
  // The node named `name` below a panel's root, found as the script
  // driver finds it (a failure when there is none).
  static Node& PartOf(const engine::Panel& panel, const std::string& name) {
    Node* node = panel.Root().Find("**/" + name);
    if (!node) ADD_FAILURE() << panel.Name() << " has no " << name;
    return node ? *node : panel.Root();
  }
  static bool Interactable(Node* node) { return node && node->GetComponent<engine::Button>()->interactable; }
  static std::string NumberOf(Node& tile) { return tile.FindChild("itemNumber")->GetComponent<engine::Text>()->text; }
  static std::string SpriteOf(Node& tile) { return tile.FindChild("itemImage")->GetComponent<engine::Image>()->sprite; }

  // A tap on a box button as the player makes it (ignored while the
  // button takes no taps), then a pause that clears the tap guard.
  void TapBox(int box, double thenSec = 0.2) {
    auto& button = ButtonOf(BoxButton(box));
    if (button.interactable) button.onClick.Invoke();
    host_.Advance(thenSec);
  }
  void Click(const char* widget, double thenSec = 0.2) {
    auto& button = ButtonOf(PartOf(*panel_, widget));
    if (button.interactable) button.onClick.Invoke();
    host_.Advance(thenSec);
  }

  std::vector<std::string> Sounds() { return engine::AudioService::Instance().TakePlayedSounds(); }

  // Every box shows exactly the model's tiles: one shown view per tile in
  // slot order, face up with its number or face down without one.
  void ExpectViewsMatchModel() {
    auto& model = Model();
    const std::string barrier = panel_->Board().Faces().faceDown;
    for (size_t b = 0; b < model.TidyBox.size(); ++b) {
      const auto& items = model.TidyBox[b]->Items();
      const auto tiles = Tiles(static_cast<int>(b));
      ASSERT_EQ(tiles.size(), items.size()) << "box " << b;
      for (size_t i = 0; i < items.size(); ++i) {
        Node& tile = *tiles[i];
        EXPECT_TRUE(tile.ActiveSelf()) << "box " << b << " tile " << i;
        EXPECT_EQ(NumberOf(tile), std::to_string(items[i].ItemID)) << "box " << b << " tile " << i;
        const bool faceDown = items[i].IsBarrier();
        EXPECT_EQ(tile.FindChild("itemNumber")->ActiveSelf(), !faceDown) << "box " << b << " tile " << i;
        EXPECT_EQ(SpriteOf(tile), faceDown ? barrier : items[i].ItemImgAddress) << "box " << b << " tile " << i;
        const auto at = tile.WorldPosition(), slot = panel_->Board().Slot(static_cast<int>(b), static_cast<int>(i))->WorldPosition();
        EXPECT_NEAR(at.x, slot.x, 0.5f) << "box " << b << " tile " << i;
        EXPECT_NEAR(at.y, slot.y, 0.5f) << "box " << b << " tile " << i;
      }
    }
  }

  std::vector<int> Kinds(int box) {
    std::vector<int> out;
    for (const auto& t : Model().TidyBox.at(box)->Items()) {
      const int rank = Model().GetCurrentIDIndex(t.ItemID) + 1;
      out.push_back(t.IsBarrier() ? -rank : rank);
    }
    return out;
  }
  std::vector<ClickState> UndoKinds() {
    std::vector<ClickState> out;
    for (const auto& step : *Model().TidyBoxStep.Value()) out.push_back(step.Kind);
    return out;
  }

  testsupport::TempDataDir data_;
  engine::HeadlessHost host_{720, 1560};
  StoragePanel* panel_ = nullptr;
  bool WinShown() const { return panel_ && panel_->Popups().Win().IsShown(); }
};

}  // namespace playtest
