#pragma once
#include <cstdint>
#include <string>

namespace stowlark {

class BotSession;

// How the tutorial's own play went on one seed, small levels 1-1 to 1-3.
struct TutorialRun {
  bool reachedStep3 = false;  // 1-1: generator presses alone made a box ready
  bool wonFirst = false;      // 1-1 won after step 3
  bool sawTwo = false;        // step 5: exactly two boxes ready while the Done button was covered
  bool stepFivePressWon = false;  // step 5's Done press alone won 1-2
  bool wonSecond = false;     // 1-2 won after step 5
  bool sawThree = false;      // step 7: exactly three boxes ready while the Done button was covered
  std::string failure;        // why the tutorial could not go on (empty when it could)

  bool Ok() const { return failure.empty(); }
};

// The greedy bot following the tutorial: in step 2 only the generator; in
// steps 5 and 7 moves and the generator but no Done press (the mask covers
// the button) until two or three boxes are ready; after each guided press
// plain greedy play to the win.
class BotTutorial {
 public:
  static TutorialRun Play(BotSession& session, uint64_t seed);
};

}  // namespace stowlark
