/*
 * Forwards the stored box index to the board view's height sort.
 */
#include "play/commands/RefreshSubObjectIndexCommand.h"

#include "play/BoardView.h"

namespace stowlark {

void RefreshSubObjectIndexCommand::OnExecute() { board_.SortByHeight(box_); }

}  // namespace stowlark
