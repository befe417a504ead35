/*
 * Runs the panel's own routine and passes its holders on as the query's result.
 */
#include "play/commands/GetInitViewItemsImageAllCommand.h"

#include "play/StoragePanel.h"

namespace stowlark {

void GetInitViewItemsImageAllCommand::OnExecute() { result = panel_.GetInitViewItemsImageAll(); }

}  // namespace stowlark
