/*
 * Passes the badge node on to the board's flight animations.
 */
#include "play/commands/UnLockedAnimationCommand.h"

#include "play/BoardView.h"

namespace stowlark {

void UnLockedAnimationCommand::OnExecute() { board_.Flights().ShowOpening(toUnlocked_); }

}  // namespace stowlark
