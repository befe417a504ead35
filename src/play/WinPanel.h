#pragma once
// The win panel inside the play screen: the won figure, the reward rows,
// the streak and combo figures, the double-reward advert and the ways on
// (next small level, back to the main menu, the end panel after the last
// small level of the game).
//
// Widgets (layout "WinPanel", included by the play screen's): btnNextStage, btnDoubleAwardButton, textAwardText,
// btnBackMain, awardGenerator, awardExample (a reward row with the children
// "awardImage", "awardName", "awardNumber"), showStorageFX, showStorageText,
// showStorageImage (with an Animator), winBestStreakNumber,
// winCurrentStreakNumber, winBestComboNumber, winCurrentComboNumber,
// streakAdditionNumber, comboAdditionNumber.
#include <memory>
#include <string>

#include "engine/framework/BindableProperty.h"
#include "engine/ui/NodeRef.h"
#include "play/PlaySubPanel.h"
#include "puzzle/WinReward.h"

namespace stowlark {

class WinPanel : public PlaySubPanel {
 public:
  // What the panel shows of a win.
  struct View {
    std::string figure;  // the small level's finished item
    std::string title;   // "NAME 1-2"
    int combo = 0, bestCombo = 0, streak = 0, bestStreak = 0;
    WinReward reward;
    bool coinsKnown = true;  // false ahead of the win: the coins are drawn then
    std::string propSprite, propName;  // the prop row, when the table gives one
  };
  // The reward rows Fill made.
  struct Rows {
    engine::Node* coins = nullptr;
    engine::Node* fragments = nullptr;
    engine::Node* prop = nullptr;
  };
  // Puts `win` into the panel's tree `panel` (found by name): the figure,
  // the title, the streak and combo figures, a row per reward in place of
  // the old ones and the advert's text. The open panel and its warm-up both
  // fill it so.
  static Rows Fill(engine::Node& panel, const View& win);
  // The win of the small level now with `reward`, the figures the player is
  // about to have (the streak rises when the small level advances).
  static View ViewFor(int awardIndex, const WinReward& reward);
  // The win of the small level being played as it will show when it is
  // won, for pictures made ahead: the coins, drawn at the win, are unknown.
  View Ahead() const;

  // Once, at the play screen's first activation: the spinning glow, the
  // figure's idle clip, the buttons, the end-panel branch of the game's
  // last small level and the win double's reward watcher.
  void WinPanelInit();
  // The small level is won: shows the panel and pays the base reward.
  void WinPanelRefresh();
  void GenerateAndApplyBaseReward();
  // The rewards fly to the main menu's counters.
  void PlayGetAwardAnimation();
  // The double-reward advert was watched: pays the multiple and goes on.
  void OnMultiplierReward();
  // Pays multiplier × the base reward (both prop slots get the props).
  void GiveReward(int multiplier);
  void StartButtons();
  void DisableButtons();

  // The next-stage action and the back-to-main action.
  void NextStage();
  void BackToMain();

  // The reward of the last win, bonuses included.
  const WinReward& Reward() const { return reward_; }
  bool EndsGame() const { return lastSmallLevel_; }

  int awardIndex = 0;
  int baseCoin = 0, baseFragment = 0, baseProp = 0;
  // Tutorial hook: true while the win panel is shown to a new player.
  engine::BindableProperty<bool> winPanelShow{false};
  engine::NodeRef award, dfAward, award2;

 protected:
  void OnInit(engine::PanelData* data) override;
  // The win panel waits for a choice: the back key does not close it.
  bool OnBack() override { return true; }

 private:
  void OpenEndPanel();

  engine::NodeRef btnNextStage, btnDoubleAwardButton, textAwardText, btnBackMain;
  engine::NodeRef awardGenerator, awardExample;
  engine::NodeRef showStorageFX, showStorageText, showStorageImage;
  engine::NodeRef winBestStreakNumber, winCurrentStreakNumber, winBestComboNumber, winCurrentComboNumber;
  engine::NodeRef streakAdditionNumber, comboAdditionNumber;

  WinReward reward_;
  bool lastSmallLevel_ = false;
  uint64_t nextFlightListener_ = 0, backFlightListener_ = 0;
};

}  // namespace stowlark
