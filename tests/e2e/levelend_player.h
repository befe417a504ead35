#pragma once
// A plain greedy player over the script driver: it packs what can be
// packed, opens a waiting box, stacks like tiles onto the longest run of
// their kind and presses the generator when nothing fits. Enough to win
// the small levels of the packaged table's first level.
#include <string>
#include <vector>

#include "play_session.h"

namespace levelende2e {

using playe2e::Json;
using playe2e::PlaySession;

inline bool IsOpen(const Json& box) { return box["state"] == "Unlocked" || box["state"] == "PayUnlocked"; }

// Length of the face-up run of like tiles on top of a box.
inline int TopRun(const Json& box) {
  const auto& items = box["items"];
  int n = 0;
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i]["barrier"] == true || items[i]["id"] != items.back()["id"]) break;
    ++n;
  }
  return n;
}

class GreedyPlayer {
 public:
  explicit GreedyPlayer(PlaySession& s) : s_(s) {}

  // Plays until the win panel shows (true) or the board is stuck or the
  // step budget is spent (false). `state` ends as the last dump.
  bool PlayToWin(Json& state, int maxSteps = 400) {
    for (int step = 0; step < maxSteps; ++step) {
      state = s_.Dump();
      if (state["levelEnd"]["winShown"] == true) return true;
      if (state["levelEnd"]["gameOverShown"] == true) return false;
      Act(state);
    }
    return false;
  }

  // One action on the board of `state`.
  void Act(const Json& state) {
    const auto& boxes = state["board"]["boxes"];
    // A selection left from a move that did not happen: tapping its box again drops it.
    if (const int held = state["playScreen"]["selectedBox"]; held >= 0) return Tap("**/storageBox" + std::to_string(held), 0.3);
    if (!state["board"]["canLevelUp"].empty()) return Tap("**/btnStorageBag", 1.0);
    for (size_t b = 0; b < boxes.size(); ++b)
      if (boxes[b]["state"] == "ToUnLocked") return Tap("**/storageBox" + std::to_string(b), 0.5);
    int bestFrom = -1, bestTo = -1, bestScore = 0;
    for (size_t from = 0; from < boxes.size(); ++from) {
      const Json& src = boxes[from];
      if (!IsOpen(src) || src["items"].empty() || src["items"].back()["barrier"] == true) continue;
      const int run = TopRun(src);
      const bool whole = run == static_cast<int>(src["items"].size());
      for (size_t to = 0; to < boxes.size(); ++to) {
        const Json& dst = boxes[to];
        if (to == from || !IsOpen(dst)) continue;
        const int room = 10 - static_cast<int>(dst["items"].size());
        if (room <= 0) continue;
        int score = 0;
        if (dst["items"].empty()) {
          score = whole ? 0 : run;  // only to uncover something
        } else if (dst["items"].back()["id"] == src["items"].back()["id"] && dst["items"].back()["barrier"] != true) {
          const int onto = TopRun(dst);
          if (onto < run || (onto == run && to > from)) continue;  // stack the short run onto the long one
          score = 10 + std::min(run, room) + onto;
        }
        if (score > bestScore) {
          bestScore = score;
          bestFrom = static_cast<int>(from);
          bestTo = static_cast<int>(to);
        }
      }
    }
    if (bestFrom >= 0) {
      Tap("**/storageBox" + std::to_string(bestFrom), 0.2);
      return Tap("**/storageBox" + std::to_string(bestTo), 0.5);
    }
    Tap("**/btnLaundryBag", 0.6);
  }

  void Tap(const std::string& path, double waitSec) {
    s_.Send("tap " + path);
    s_.Send("wait " + std::to_string(waitSec));
  }

 private:
  PlaySession& s_;
};

}  // namespace levelende2e
