#pragma once

namespace stowlark {

// Installs the tutorial: GuideSystem, the guide panel by name (the main
// menu routes a new player to it), the play screen's hooks of steps 2 to 9
// and the "guide" section of the automation dump.
void RegisterTutorialLayer();

}  // namespace stowlark
