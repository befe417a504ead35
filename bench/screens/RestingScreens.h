#pragma once
// The game's screens at rest in a real window, run by the game's own frame
// loop (its pacing, its changed-area drawing, its music) in this process:
// per screen the process's CPU time as a share of one core and the frames
// presented a second, over `seconds` with nothing touched, after the screen
// has settled. Prints "display HZ" and one "rest NAME SHARE PRESENTS" line
// a screen; the exit status is 0 when every screen was reached.
namespace screensbench {

int RestingScreensChild(int width, int height, double seconds);

}  // namespace screensbench
