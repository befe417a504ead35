/*
 * Executing the command goes straight to the prop bar's LiftBans.
 */
#include "play/commands/BackPropBandCommand.h"

#include "play/PropBar.h"

namespace stowlark {

void BackPropBandCommand::OnExecute() { bar_.LiftBans(); }

}  // namespace stowlark
