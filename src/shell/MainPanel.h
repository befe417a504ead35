#pragma once
#include <functional>
#include <string>

#include "engine/panels/Panel.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Button.h"
#include "shell/MainMenuView.h"

namespace stowlark {

class LevelSystem;
class PlayerDataSystem;
class StoragePlaySystem;

// The main menu: the current level's character with its line, the coin and
// fragment counters, a bar of the level's small levels, the level's mystery
// box and the buttons to every other screen, opened by name (a screen no
// layer registered only logs that it is not built yet). A new player is
// sent to "GuidePanel", whose first step points at the play button (an
// anchor, as are the counters rewards fly to). It stays open underneath
// the screens it opens and follows the player slots until it is destroyed.
class MainPanel : public engine::Panel {
 public:
  // Opens the main menu at the common layer.
  static MainPanel* Open();

  // Seconds of the counters' count-up and of the speech bubble's pop.
  static constexpr double kCounterSec = 0.4;
  static constexpr double kBubblePopSec = 0.5;
  // Seconds after it shows in which the menu takes no taps: the second tap
  // of a double tap on the title's start button lands here.
  static constexpr double kOpeningSec = 0.25;

  // What a tap on the level's mystery box says: it opens in the album once
  // the level is cleared, `smallLevelsLeft` small levels from now.
  static std::string GiftTip(int smallLevelsLeft);

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnShow() override;
  // Back from a screen it opened: the bubble pops again.
  void OnUncovered() override { PopDialog(); }
  // The back key asks whether to quit.
  bool OnBack() override;

 private:
  void BindButtons();
  // Binds a menu button that does nothing while the menu is opening.
  void OnMenuClick(const engine::Widget<engine::Button>& button, std::function<void()> fn);
  void RefreshCounters();
  void RefreshLevelInfo(int level);
  void RefreshLevelBar(int smallLevel);
  void RefreshMysteryBox(int level);
  void PopDialog();
  void ShowGiftTip();

  LevelSystem* m_LevelSystem = nullptr;
  PlayerDataSystem* m_PlayerDataSystem = nullptr;
  StoragePlaySystem* m_StoragePlaySystem = nullptr;

  mainmenu::MenuView view_;
  engine::Widget<engine::Animator> characterAnimator_;
  engine::Widget<engine::Button> btnGetCoin_, btnGetDecoration_, btnSet_, btnIllustrated_, btnShop_, btnStart_,
      btnFitment_, btnGift_;
  engine::SequencePtr counterSequence_;
  engine::TweenPtr dialogPop_;
  bool opening_ = false;
};

}  // namespace stowlark
