#pragma once
// How the play screen is reached from outside its own parts: its title, the
// win's pictures made ahead, and its sections of the automation dump.
#include <string>

namespace engine {
class Node;
}

namespace stowlark {

class StoragePlaySystem;
class WinPanel;

namespace PlayScreenEntry {

// "NAME 1-2": the current level's name and small level, as the title shows.
std::string LevelTitle();
// Has the win's pictures made ahead for the small level being played: the
// win panel and the goal strip (of `strip`'s rectangle) with the goal
// reached, as they will show.
void WarmUpWin(const WinPanel& win, const StoragePlaySystem& model, const engine::Node& strip);
// Adds the screen's "playScreen" and "levelEnd" sections to the dump.
void RegisterDumpSections();

}  // namespace PlayScreenEntry
}  // namespace stowlark
