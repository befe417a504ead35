#pragma once
#include <vector>

#include "engine/framework/Unregister.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace stowlark {

class LevelSystem;
class PlayerDataSystem;
class StoragePlaySystem;

// The play screen's target strip: the small level's goals in order, the
// current one pulsing under a spinning glow, reached ones revealing the
// next, and a title counting the goals still ahead. It follows the model's
// CurrentMaxItemIDNumber and lives on the strip's node: deleting the node
// ends the strip, its registration and its animations.
// (The class keeps the lower-case name the play screen knows it by.)
class target : public engine::ComponentOf<target> {
 public:
  target() = default;
  // A copy is a fresh, unbound strip.
  target(const target&) : engine::ComponentOf<target>() {}
  ~target() override;

  std::string_view TypeName() const override { return "target"; }

  // Puts a strip on `strip`: its children come from the "TargetStrip"
  // layout unless the node already has them. The strip starts by itself at
  // the first frame in which the node is active, or earlier through
  // OnFirstActivation.
  static target& AttachTo(engine::Node& strip);
  // Moves the strip's parts (the TargetStrip layout) into `strip` unless it
  // has them already.
  static void AddParts(engine::Node& strip);

  // Fills `strip` (a tree nobody else sees, e.g. a warm-up's) as the strip
  // shows the model's small level with the highest item `lv` reached: its
  // parts, the goal rows, the reached goals and the title, still (no
  // animation, no registration, the model untouched).
  static void ShowStill(engine::Node& strip, int lv);

  // Takes the systems and follows CurrentMaxItemIDNumber with an immediate
  // call. Only the first call counts.
  void OnFirstActivation();
  bool IsActivated() const { return activated_; }

  // Refreshes the strip for the highest reached item id `lv`.
  void TargetInit(int lv);

  std::vector<int> TargetNumber;
  std::vector<engine::NodeRef> targetImages;    // per goal, its "targetSprite"
  std::vector<engine::NodeRef> arrowsImages;    // per goal, its "arrows"
  std::vector<engine::NodeRef> targetFxImages;  // per goal, its "targetFx"
  float duration = 0.5f;                        // half-period of the goal pulse
  std::vector<engine::TweenPtr> scaleTweenList;
  StoragePlaySystem* m_StoragePlaySystem = nullptr;
  LevelSystem* m_LevelSystem = nullptr;
  PlayerDataSystem* m_PlayerData = nullptr;
  std::vector<engine::TweenPtr> m_Tweenerslist;
  std::vector<engine::NodeRef> m_targetNumberList;  // per goal, its "targetNumber"
  engine::NodeRef targetExample;
  engine::NodeRef targetGenerator;
  engine::NodeRef targetTitleText;

  // The title for `remaining` goals still ahead.
  static std::string TitleText(int remaining);

 private:
  void FindParts();
  void TakeSystems();
  void Rebuild();
  // The rows of the model's goals, the first one revealed.
  void BuildRows();
  // The goals reached by `lv` revealed, the title for those ahead.
  void ShowReached(int lv);
  void ClearRows();
  void KillAnimations();
  void AddRow(size_t i);
  void Reveal(size_t i);
  void SetItemPicture(size_t i);

  bool activated_ = false;
  bool still_ = false;  // shown without animations (ShowStill)
  int lastLv_ = 0;  // the value the strip shows
  engine::Unregister registration_;
};

}  // namespace stowlark
