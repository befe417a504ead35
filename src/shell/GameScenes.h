#pragma once

namespace stowlark {

// Registers the launch scene "Launch" and the scene "Game" with their scripts.
void RegisterGameScenes();

}  // namespace stowlark
