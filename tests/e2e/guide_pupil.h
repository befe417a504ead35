#pragma once
// A new player following the tutorial through the script driver: reads each
// step's lines to its pointing phase and plays the boards the steps need.
#include <gtest/gtest.h>

#include <string>

#include "levelend_player.h"
#include "play_session.h"

namespace guidee2e {

using levelende2e::GreedyPlayer;
using playe2e::Json;
using playe2e::PlaySession;

class Pupil {
 public:
  explicit Pupil(PlaySession& s) : s_(s), greedy_(s) {}

  Json Guide() { return s_.Dump()["guide"]; }
  void Tap(const std::string& path, double waitSec = 0.3) {
    s_.Send("tap " + path);
    s_.Send("wait " + std::to_string(waitSec));
  }
  // Waits until step `id` shows its lines; the guide's state then.
  Json WaitForStep(int id) {
    Json g;
    for (int i = 0; i < 20; ++i) {
      s_.Send("wait 0.6");
      g = Guide();
      if (g["open"] == true && g["guideId"] == id && g["dialogueShown"] == true) break;
    }
    EXPECT_EQ(g["guideId"], id);
    return g;
  }
  // Taps through the lines shown to the pointing phase (or the step's end).
  Json ReadLines() {
    Json g = Guide();
    for (int i = 0; i < 10 && g["open"] == true && g["dialogueShown"] == true; ++i) {
      Tap("**/dialogueFrameIMG", 0.6);
      g = Guide();
    }
    return g;
  }
  // Both: step `id` read to its pointing phase.
  Json ReadStep(int id) {
    WaitForStep(id);
    return ReadLines();
  }
  // Moves and generator presses, no Done press, until `ready` boxes can be packed.
  Json PlayUntilReady(size_t ready) {
    Json state;
    for (int i = 0; i < 300; ++i) {
      state = s_.Dump();
      if (state["board"]["canLevelUp"].size() >= ready) break;
      Json copy = state;
      copy["board"]["canLevelUp"] = Json::array();  // the mask keeps the Done button out of reach
      greedy_.Act(copy);
    }
    return state;
  }
  bool PlayToWin() {
    Json state;
    return greedy_.PlayToWin(state);
  }

 private:
  PlaySession& s_;
  GreedyPlayer greedy_;
};

}  // namespace guidee2e
