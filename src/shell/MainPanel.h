#pragma once
#include <vector>

#include "engine/panels/Panel.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NodeRef.h"
#include "puzzle/BoardRecords.h"

namespace stowlark {

class LevelSystem;
class PlayerDataSystem;
class StoragePlaySystem;

// The main menu: the current level's character with its line, the coin and
// fragment counters, a bar of the level's small levels, the level's mystery
// box and the buttons to every other screen, opened by name (a screen no
// layer registered only logs that it is not built yet). A new player is
// sent to "GuidePanel", whose first step points at btnStart. It stays open underneath the
// screens it opens and follows the player slots until it is destroyed.
class MainPanel : public engine::Panel {
 public:
  // Opens the main menu at the common layer.
  static MainPanel* Open();

  LevelSystem* m_LevelSystem = nullptr;
  PlayerDataSystem* m_PlayerDataSystem = nullptr;
  StoragePlaySystem* m_StoragePlaySystem = nullptr;
  std::vector<StorageItemLevelConfig> CurrentLevelConfigs;

  engine::NodeRef character;
  engine::NodeRef characterName;
  engine::NodeRef dialogBox, dialogText;
  engine::NodeRef textCoinNumber, textDecorationFragmentsNumber;
  engine::NodeRef btnGetCoin, btnGetDecoration, btnSet, btnIllustrated, btnShop, btnStart, btnFitment;
  engine::NodeRef Slider;
  engine::NodeRef mysteryBox;
  engine::NodeRef levelTemplate, levelGenerator;

  // Seconds of the counters' count-up and of the speech bubble's pop.
  static constexpr double kCounterSec = 0.4;
  static constexpr double kBubblePopSec = 0.5;

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnShow() override;
  // The back key asks whether to quit.
  bool OnBack() override;

 private:
  void FindWidgets();
  void BindButtons();
  void RefreshCounters();
  void RefreshLevelInfo(int level);
  void RefreshLevelBar(int smallLevel);
  void RefreshMysteryBox(int level);
  void PopDialog();

  engine::SequencePtr counterSequence_;
  engine::TweenPtr dialogPop_;
};

}  // namespace stowlark
