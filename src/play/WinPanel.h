#pragma once
// The win panel inside the play screen: the won figure, the reward rows,
// the streak and combo figures, the double-reward advert and the ways on
// (next small level, back to the main menu, the end panel after the last
// small level of the game). Layout "WinPanel", included by the play
// screen's.
#include <memory>
#include <string>

#include "engine/framework/BindableProperty.h"
#include "engine/panels/Binder.h"
#include "engine/panels/Widget.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
    WinPayment paid, advert;  // what the win pays, what its advert adds
    bool coinsKnown = true;  // false ahead of the win: the coins are drawn then
    std::string propSprite, propName;  // the prop row, when the table gives one
  };
  // A reward row: a copy of "awardExample".
  struct AwardRow {
    engine::Widget<engine::Node> root;
    engine::Widget<engine::Image> image;
    engine::Widget<engine::Text> name, number;
    void Bind(engine::Binder& b) {
      b.Self(root);
      b(image, "awardImage");
      b(name, "awardName");
      b(number, "awardNumber");
    }
  };
  // One amount the advert adds: a copy of "advertAwardExample".
  struct AdvertChip {
    engine::Widget<engine::Node> root;
    engine::Widget<engine::Image> image;
    engine::Widget<engine::Text> number;
    void Bind(engine::Binder& b) {
      b.Self(root);
      b(image, "advertAwardImage");
      b(number, "advertAwardNumber");
    }
  };
  // The parts of a win panel's tree that show a win: the open panel's and
  // a tree made ahead.
  struct Parts {
    engine::Widget<engine::Image> figure;
    engine::Widget<engine::Text> title, combo, bestCombo, streak, bestStreak, streakBonus, comboBonus, advertText;
    engine::Widget<engine::Node> rows, advertRows;
    engine::Template<AwardRow> row;
    engine::Template<AdvertChip> advertRow;
    void Bind(engine::Binder& b);
  };
  // The reward rows Fill made (empty refs for rows not shown).
  struct Rows {
    engine::NodeRef coins, fragments, prop;
    engine::NodeRef advertBackProps, advertRefreshProps;
  };
  // Puts `win` into a win panel's tree (found by name): the figure, the
  // title, the streak and combo figures, a row per reward in place of the
  // old ones and the advert's text. The open panel and its warm-up both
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

  // The reward of the last win, bonuses included, and its table row.
  const WinReward& Reward() const { return reward_; }
  // What the double-reward advert adds to the last win, as its button shows.
  // Pays what the advert button listed, once per win, while the panel is
  // up. Called when the advert reports its reward, so a game closed before
  // the advert is gone keeps it; the panel moves on when the advert closes.
  void PayAdvertExtra();
  const WinPayment& AdvertExtra() const { return advert_; }
  int AwardIndex() const { return awardIndex_; }
  bool EndsGame() const { return lastSmallLevel_; }
  // True while the win panel is shown to a new player (the tutorial
  // follows it).
  engine::BindableProperty<bool>& ShownToNewPlayer() { return shownToNewPlayer_; }

 protected:
  void OnInit(engine::PanelData* data) override;
  // The win panel waits for a choice: the back key does not close it.
  bool OnBack() override { return true; }

 private:
  static Rows Fill(Parts& parts, const View& win);
  // The rewards fly to the counters the screens below show.
  void PlayGetAwardAnimation();
  // The double-reward advert was watched: pays the multiple and goes on.
  void OnMultiplierReward();
  void SetButtonsUsable(bool usable);
  void NextStage();
  void BackToMain();
  void OpenEndPanel();

  Parts parts_;
  engine::Widget<engine::Button> btnNextStage_, btnDoubleAwardButton_, btnBackMain_;
  engine::Widget<engine::Node> showStorageFX_;
  engine::Widget<engine::Animator> figureClip_;
  engine::BindableProperty<bool> shownToNewPlayer_{false};
  Rows rows_;
  WinReward reward_;
  WinPayment advert_;
  bool advertPaid_ = false;
  int awardIndex_ = 0;
  bool lastSmallLevel_ = false;
};

}  // namespace stowlark
