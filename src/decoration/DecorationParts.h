#pragma once
// The parts of the decoration screen, each a sub-panel attached to its node
// of FitmentPanel's layout. A part asks the others through these pointers,
// which the screen sets once all are attached.
namespace engine {
class Panel;
}

namespace stowlark {

class SetLineView;
class SetBuildView;
class FragmentPrompt;
class ActivityPage;
class ActivityView;
class CompletionCard;
class RewardCard;

struct DecorationParts {
  engine::Panel* screen = nullptr;
  SetLineView* line = nullptr;
  SetBuildView* build = nullptr;
  FragmentPrompt* prompt = nullptr;
  ActivityPage* page = nullptr;
  ActivityView* activity = nullptr;
  CompletionCard* completion = nullptr;
  RewardCard* reward = nullptr;
};

}  // namespace stowlark
