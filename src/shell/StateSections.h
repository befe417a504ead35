#pragma once

namespace stowlark {

// Registers the sections of the automation dump in their documented order:
// time, player, board, panels, sounds, prefs.
void RegisterStateSections();

}  // namespace stowlark
