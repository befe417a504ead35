/*
 * Leaves the holders from the board view in result for the sender.
 */
#include "play/commands/GetInitViewItemsImageAllCommand.h"

#include "play/BoardView.h"

namespace stowlark {

void GetInitViewItemsImageAllCommand::OnExecute() { result = board_.TakeHolders(); }

}  // namespace stowlark
