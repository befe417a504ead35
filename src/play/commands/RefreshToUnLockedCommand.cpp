/*
 * Walks the box list and the button list in step and prepares the first ToUnLocked box of each run
 * for a tap. The tap handler plays UnLockedAnimationCommand on the badge element and then sets the
 * box's state to Unlocked. The board is saved after the walk, whether or not a box was waiting.
 */
#include "play/commands/RefreshToUnLockedCommand.h"

#include "core/Stowlark.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "play/commands/UnLockedAnimationCommand.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;

void RefreshToUnLockedCommand::OnExecute() {
  auto& model = panel_.Model();
  StoragePanel& panel = panel_;
  for (size_t i = 0; i < model.TidyBox.size() && i < panel.storageBoxButtonList.size(); ++i) {
    if (model.TidyBox[i]->BoxState.Value() != BoxState::ToUnLocked) continue;
    // For the states Locked, ToUnLocked, ToUnLocked, Unlocked, ToUnLocked, boxes 1 and 4 go on and
    // box 2 is skipped.
    if (i > 0 && model.TidyBox[i - 1]->BoxState.Value() == BoxState::ToUnLocked) continue;
    Node* button = panel.storageBoxButtonList[i].Get();
    if (!button) continue;
    Node* toUnlocked = button->FindChild("storageBoxTobeUnlocked");
    if (Node* locked = button->FindChild("storageBoxLocked")) locked->SetActive(false);
    if (!toUnlocked) continue;
    toUnlocked->SetActive(true);
    // The panel keeps a single pulse tween, so the previous one ends before another takes its
    // place.
    if (panel.toUnlockedTween) panel.toUnlockedTween->Kill();
    if (Node* badge = toUnlocked->FindChild("UnlockedImage")) {
      // A killed pulse can leave the badge part way to 1.1, so the scale is reset first.
      badge->localScale = {1, 1};
      panel.toUnlockedTween = engine::Tweens::Scale(*badge, 1.1f, 2.5)
                                  ->SetEase(engine::Ease::OutElastic)
                                  ->SetLoops(-1, engine::LoopType::Restart);
    }
    if (auto* click = button->GetComponent<engine::Button>()) {
      // Repeated runs would otherwise stack handlers on the same button.
      click->onClick.RemoveAllListeners();
      const int index = static_cast<int>(i);
      // The handler outlives this command, so it captures the panel itself and not the command,
      // and reaches the badge through a NodeRef. If the badge is gone, the animation is skipped
      // but the box still opens.
      click->onClick.AddListener([&panel, index, ref = NodeRef(toUnlocked)] {
        if (Node* element = ref.Get()) Stowlark::Interface().SendCommand(UnLockedAnimationCommand(panel, *element));
        panel.Model().TidyBox[index]->BoxState.SetValue(BoxState::Unlocked);
      });
    }
  }
  model.Save();
}

}  // namespace stowlark
