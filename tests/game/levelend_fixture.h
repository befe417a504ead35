#pragma once
// The play screen with its level-end panels installed, and a helper that
// wins the current small level by packing its last missing kind.
#include <string>
#include <tuple>
#include <vector>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Toggle.h"
#include "play/GameOverPanel.h"
#include "play/HelpPanel.h"
#include "play/PausePanel.h"
#include "play/ResetConfirmPanel.h"
#include "play/WinPanel.h"
#include "play_fixture.h"

namespace levelendtest {

using engine::Node;
using playtest::BoxSpec;
using stowlark::BoxState;
using stowlark::PlayerType;
using stowlark::StoragePanel;
using stowlark::AwardType;

// The popups of the open play screen.
struct Popups {
  stowlark::WinPanel* win = nullptr;
  stowlark::GameOverPanel* gameOver = nullptr;
  stowlark::ResetConfirmPanel* reset = nullptr;
  stowlark::PausePanel* pause = nullptr;
  stowlark::HelpPanel* help = nullptr;
};

class LevelEndFixture : public playtest::PlayFixture {
 public:
  void SetUp() override {
    PlayFixture::SetUp();
    stowlark::AdvertRouting::SetRoute([this](AwardType type, int, int) { offers_.push_back(type); });
  }
  void TearDown() override {
    stowlark::AdvertRouting::SetRoute(nullptr);
    PlayFixture::TearDown();
    panel_ = nullptr;  // cases that run SetUp again open a new screen
    offers_.clear();
  }

  Popups Set() {
    StoragePanel* screen = StoragePanel::Current();
    EXPECT_NE(screen, nullptr);
    if (!screen) return {};
    const stowlark::PlayPopups& p = screen->Popups();
    return {&p.Win(), &p.GameOver(), &p.ResetConfirm(), &p.Pause(), &p.Help()};
  }
  int Slot(PlayerType type) { return Players().Value(type); }
  void SetSlot(PlayerType type, int value) { Players().Price(type).SetValue(value); }

  // Opens the play screen on a board whose box 0 holds ten tiles of the
  // kind below the goal, and packs it: the small level is won.
  void Win() {
    auto& model = Model();
    const int goal = model.TargetFinish();
    int rank = 0;
    for (size_t k = 0; k < model.CurrentStorageItemConfigs.size(); ++k)
      if (model.CurrentStorageItemConfigs[k].ItemID == goal - 1) rank = static_cast<int>(k) + 1;
    ASSERT_GT(rank, 0) << "the chain has no kind below the goal";
    if (!panel_) {
      OpenWith({{BoxState::Unlocked, std::vector<int>(10, rank)}, {BoxState::Unlocked, {1}}});
    } else {
      auto& box = *model.TidyBox[0];
      box.Items().assign(10, Tile(rank));
      box.StorageItems.Notify();
      host_.Advance(0.1);
    }
    model.CurrentMaxItemIDNumber.SetValue(goal - 1);
    Sounds();
    Click("btnStorageBag", 0.6);
    ASSERT_TRUE(Set().win->IsShown()) << "the goal was not reached";
  }

  // A tap on a node found below the play screen, as the player makes it.
  void Tap(const std::string& name, double thenSec = 0.3) { Click(name.c_str(), thenSec); }
  std::string TextOf(const std::string& name) {
    Node* node = panel_->Root().Find("**/" + name);
    EXPECT_NE(node, nullptr) << name;
    return node ? node->GetComponent<engine::Text>()->text : "";
  }
  bool PlayScreenOpen() { return engine::PanelService::Instance().Get<StoragePanel>() != nullptr; }

  // The reward rows of the win panel: (sprite, name, number) in order.
  std::vector<std::tuple<std::string, std::string, std::string>> Rows() {
    std::vector<std::tuple<std::string, std::string, std::string>> out;
    Node* generator = panel_->Root().Find("**/awardGenerator");
    for (auto& row : generator->Children()) {
      if (row->IsDestroyQueued() || !row->ActiveSelf()) continue;
      out.emplace_back(row->FindChild("awardImage")->GetComponent<engine::Image>()->sprite,
                       row->FindChild("awardName")->GetComponent<engine::Text>()->text,
                       row->FindChild("awardNumber")->GetComponent<engine::Text>()->text);
    }
    return out;
  }

  std::vector<AwardType> offers_;
};

}  // namespace levelendtest
