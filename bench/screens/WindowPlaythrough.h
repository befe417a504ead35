#pragma once
// The whole play-through in the game's own window, in a fresh process of
// the game, driven from outside through its script driver on standard
// input as a test or a player's replay drives it: title → menu → play
// (moves, the generator, packing) → win → menu → decoration → set view with
// a drag → shop → album → menu. Each frame's main-thread CPU time comes from
// the game's frame log (STOWLARK_FRAME_STATS); its peak memory from the
// system's accounting of the finished process.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace screensbench {

struct Playthrough {
  std::string error;  // empty: it ran to its end
  // Per phase in order, the most main-thread CPU a frame of it took (ms).
  std::vector<std::pair<std::string, double>> worstCpuMs;
  long frames = 0;
  long peakRssKb = 0;
  std::string renderer;  // the game's "renderer: " log line
};

// `game` is the game binary; the window is `width` × `height` points.
Playthrough RunWindowPlaythrough(const std::filesystem::path& game, int width, int height);

// Peak resident memory of `program --bare-window W H` (kilobytes; 0: it failed).
long BareWindowPeakRssKb(const std::filesystem::path& program, int width, int height);

}  // namespace screensbench
