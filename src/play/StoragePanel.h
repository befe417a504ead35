#pragma once
#include <optional>
#include <string>

#include "engine/framework/Event.h"
#include "engine/framework/Unregister.h"
#include "engine/panels/Panel.h"
#include "engine/panels/PanelData.h"
#include "engine/panels/Widget.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "play/BoardView.h"
#include "play/ClawView.h"
#include "play/ComboStrip.h"
#include "play/PackFlow.h"
#include "play/PlayPopups.h"
#include "play/PropBar.h"
#include "play/RunSelection.h"
#include "puzzle/BadCat.h"
#include "puzzle/Generation.h"

namespace stowlark {

class LevelSystem;
class PlayerDataSystem;
class StoragePlaySystem;

// The open data of the play screen; it carries nothing.
struct StoragePanelData : engine::PanelData {};

// The screen on which a small level is played, made of parts along its
// layout (assets/layouts/StoragePanel.json): the board (boxes, tiles,
// flyers) with the run the player holds, the prop bar, the bad cat's claws,
// the Done button's packing, the title with the combo and target strip,
// and the popups that end or interrupt a small level. The screen routes the
// player's taps to the model and lets the parts show the result; it never
// decides a rule itself.
class StoragePanel : public engine::Panel {
 public:
  static constexpr const char* Name = "StoragePanel";

  // Opens the play screen on the common layer.
  static StoragePanel* Open();
  // Has the screen's pictures made ahead (its popups and templates too), for
  // a screen that leads here.
  static void WarmUp();
  // The open play screen, or null.
  static StoragePanel* Current();
  // Sent at the end of every box set-up; the tutorial's steps start there.
  static engine::Event<StoragePanel&>& BoxesSetUp();

  // Rebuilds the screen for the current small level from the model.
  void Init();

  BoardView& Board() { return board_; }
  const RunSelection& Selection() const { return *selection_; }
  RunSelection& Selection() { return *selection_; }
  PropBar& Props() { return *props_; }
  const PlayPopups& Popups() const { return popups_; }
  // The generator's count towards the bad cat (tests shorten the wait).
  Generation& Generator() { return generation_; }
  // The generator bag and the Done button, which the tutorial points at.
  engine::Node& GeneratorButton() const { return generator_.GetNode(); }
  engine::Node& DoneButton() const { return pack_->Button().GetNode(); }

  // `from`: the popup that asks (it hides while the confirmation shows).
  void OpenResetConfirm(engine::Panel* from = nullptr);
  // A restarted small level closes the pause and game-over popups.
  void HideAfterRestart();
  // A pay box opened by an advert: its badge rises, a held run goes back.
  void ShowPayBoxOpened(int box);
  // The bad cat's run: the model swaps two tiles, a claw shows it.
  void BadCatOn();

  // The dump's view of the screen.
  struct ViewState {
    bool goalReached = false;
    bool gameOverShown = false;
    int comboCount = 0;
    bool comboShown = false;
    int selectedBox = -1;
    bool catRunning = false;
    std::string viewMismatch;  // tiles at rest that differ from the board
  };
  ViewState State() const;

 protected:
  // Systems, parts, popups and buttons, and the goal test of a saved board.
  void OnInit(engine::PanelData* data) override;
  // Init, the last-action watcher, the popups' buttons, the combo glow,
  // the prop bar and the stuck-board test.
  void OnFirstActivation() override;
  void OnDestroy() override;
  // The back key opens the pause panel (the popups take it first).
  bool OnBack() override;

 private:
  // The boxes of a new board are placed: taps, state watchers, tiles, bans.
  void SetUpBoxes();
  void OnBoxTap(int box);
  // The generator drops new tiles (or shakes when every box is full).
  void SpawnedItem();

  StoragePlaySystem* model_ = nullptr;
  LevelSystem* levels_ = nullptr;
  PlayerDataSystem* players_ = nullptr;
  Generation generation_;
  BadCat badCat_;
  BoardView board_{*this};
  std::optional<RunSelection> selection_;
  std::optional<PropBar> props_;
  std::optional<ClawView> claw_;
  ComboStrip strip_{*this};
  std::optional<PackFlow> pack_;
  PlayPopups popups_;
  engine::Widget<engine::Button> generator_, pause_, help_, levelUp_;
  engine::SequencePtr fullShake_;  // the generator's shake when every box is full
  double lastTapSec_ = -1.0;       // box and generator taps closer than kTapGapSec count once
  engine::UnregisterList boxRegistrations_;  // dropped at every rebuild
  bool goalReached_ = false;
  std::string lastMismatch_;  // debug builds: the mismatch seen and for how long
  double mismatchSec_ = 0;
};

}  // namespace stowlark
