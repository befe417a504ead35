/*
 * Shuffles the model first, then replays the returned moves on the view. An empty result ends the
 * command with a tip, before any sound or change to the view. Otherwise the old tile views are
 * taken into holders, every tile is flown from its old place to its new one, and the boxes are put
 * in order and checked at the end.
 */
#include "play/commands/ResetPropClickCommand.h"

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Node.h"
#include "play/BoardView.h"
#include "play/BoxViewSync.h"
#include "play/PropBar.h"
#include "play/commands/GetInitViewItemsImageAllCommand.h"
#include "play/commands/RefreshSubObjectIndexCommand.h"
#include "puzzle/Shuffle.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/platform/Language.h"

namespace stowlark {

void ResetPropClickCommand::OnExecute() {
  auto& arch = Stowlark::Interface();
  auto& model = arch.GetSystem<StoragePlaySystem>();
  auto& props = arch.GetSystem<PlayerDataSystem>().Price(PlayerType::RefreshProp);
  const auto result = Shuffle::Use(model, props);
  if (!result) {
    bar_.ShowTip(engine::Tr(PropBar::kNothingToShuffle));
    return;
  }
  engine::AudioService::Instance().PlaySound("itemMove");

  BoxViewSync sync(board_, model, arch.SendQuery(GetInitViewItemsImageAllCommand(board_)));
  for (const auto& move : result->moves) sync.Fly(move.fromBox, move.fromIndex, move.toBox, move.toIndex, move.fromIndex);
  // Boxes the shuffle leaves alone (pay boxes) keep their tiles in place.
  for (int b = result->openBoxes; b < sync.BoxCount(); ++b)
    for (int q = 0; q < sync.HeldCount(b); ++q) sync.Fly(b, q, b, q, q);
  // Flights are issued in the order of the moves, not of the target slots, so sibling order has to
  // be restored for each shuffled box.
  for (int i = 0; i < result->openBoxes; ++i) arch.SendCommand(RefreshSubObjectIndexCommand(board_, i));
  sync.RebuildMismatched();
}

}  // namespace stowlark
