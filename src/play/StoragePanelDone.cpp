// The generator and the Done button of the play screen: dropping new tiles,
// packing full boxes with their sounds and badges, the combo badge and the
// hand-over of a packed pay box.
#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/platform/GameClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;
using engine::Tweens;

namespace {

void Play(const std::string& sound) { engine::AudioService::Instance().PlaySound(sound); }

// A null node or a node without a Button is passed over, so callers need no check of their own.
void SetInteractable(Node* node, bool interactable) {
  if (!node) return;
  if (auto* b = node->GetComponent<engine::Button>()) b->interactable = interactable;
}

// The badge and fx names become sprites, and the two colour strings go through
// UIViewSystem::GetColor in ShowCombo.
struct ComboTier {
  const char* badge;
  const char* textColor;
  const char* outlineColor;
  const char* fx;
};

// Counts up to 2 take the first look, 3 and 4 the second, and 5 or more the third.
ComboTier TierOf(int count) {
  if (count <= 2) return {"Combo1", "#ebffa1", "#2c5712", "ComboFX1"};
  if (count <= 4) return {"Combo2", "#98d4f5", "#2d83b2", "ComboFX2"};
  return {"Combo3", "#feea61", "#784a31", "ComboFX3"};
}

const char* PackSound(int count) {
  if (count <= 1) return "doneSound1";
  if (count == 2) return "doneSound2";
  return "doneSound3";
}

}  // namespace

// Presses closer than clickInterval to the last accepted one are dropped. A dropped press does not
// move the stored time, so quick tapping does not lengthen the wait.
void StoragePanel::GeneratorPress() {
  const double t = engine::GameClock::Now();
  if (t - lastButtonClickTime < clickInterval) return;
  SpawnedItem();
  lastButtonClickTime = t;
}

void StoragePanel::SpawnedItem() {
  if (!Generation::HasRoom(*m_StoragePlaySystem)) {
    // Every box is full: the bag shakes instead of dropping nothing.
    Play("generatorFullSound");
    if (btnLaundryBag) {
      // A shake still running is ended and the bag set upright first, or two sequences would turn
      // the same node and the new one would start tilted.
      if (fullShake_) fullShake_->Kill();
      btnLaundryBag->localRotationZ = 0;
      auto seq = Tweens::NewSequence();
      // The four turns of 0.06 s end at 0 degrees, so the bag comes to rest upright after 0.24 s.
      for (float degrees : {8.0f, -8.0f, 5.0f, 0.0f}) seq->Append(Tweens::RotateZ(*btnLaundryBag, degrees, 0.06));
      fullShake_ = seq;
    }
    // Full boxes alone do not end the level; the model is asked separately whether play is over.
    if (m_StoragePlaySystem->IsFinish()) ShowGameOverPanel();
    return;
  }
  Play("GeneratorSound");
  // The first press on a resumed board sets no Generate state, so the
  // selection is cancelled here rather than by the state watcher.
  if (HasSelection()) {
    RestItem();
    ClearSelection();
  }
  const GenerationResult result = generation_.SpawnedItem(*m_StoragePlaySystem);
  const LevelConfig levelConfig = CurrentLevelConfig();
  for (const auto& spawned : result.tiles) DropTileFromBag(spawned.box, spawned.order, spawned.tile, levelConfig);
  // BadCatOn disables the bag even when it finds no swap, and in that case no claw run follows to
  // enable it again. The timer at 2.0 s does that.
  if (result.catDue) {
    Later(0.2, [this] { BadCatOn(); });
    Later(2.0, [this] { BtnLaundryBagSetTrue(); });
  }
  if (result.gameOver) ShowGameOverPanel();
}

void StoragePanel::BtnLaundryBagSetTrue() { SetInteractable(btnLaundryBag, true); }

void StoragePanel::RefreshBtnDone() {
  auto* button = btnStorageBag ? btnStorageBag->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  const auto& list = m_StoragePlaySystem->CanLevelUpList.Value();
  // A null list counts as an empty one.
  const bool usable = list && !list->empty();
  // An unusable button shows the grey look of its own material.
  if (auto* image = btnStorageBag->GetComponent<engine::Image>()) image->OwnMaterial().SetFloat("_Gray", usable ? 0.0f : 1.0f);
  button->interactable = usable;
  if (!usable) return;
  // This method can run many times for the same button. Without the removal, listeners would pile
  // up and one press would call OnDoneButtonClick repeatedly.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] { OnDoneButtonClick(); });
}

// When Begin returns nothing, the press has no effect. The pack sound and the combo badge follow
// the combo count, while the praise follows the boxes of this press: three boxes show "Cool" with
// coolSound, and one box shows no praise.
void StoragePanel::OnDoneButtonClick() {
  auto start = done_.Begin(*m_StoragePlaySystem, engine::GameClock::Now());
  if (!start) return;
  Play(PackSound(start->comboCount));
  const int n = start->pressedBoxes;
  if (n >= 2) {
    const char* badge = n == 2 ? "Good" : n == 3 ? "Cool" : "Great";
    const char* sound = n == 2 ? "goodSound" : n == 3 ? "coolSound" : "greatSound";
    if (Node* compound = FindWidget("compoundImage"))
      if (auto* image = compound->GetComponent<engine::Image>()) image->sprite = badge;
    OnCompoundImageAnimation();
    Play(sound);
  }
  ShowCombo(start->comboCount);
  // The order is shared on the heap because packing may resume from a timer after this call has
  // returned.
  PackStep(std::make_shared<std::vector<int>>(start->order), 0);
}

// Packs boxes in order until a pay box must hand over, then resumes from a timer. With order {2,
// 5, 7} and a hand-over due for 5, boxes 2 and 5 are packed, the wait passes, 5 hands over, and
// the new call starts at index 2 with box 7.
void StoragePanel::PackStep(std::shared_ptr<std::vector<int>> order, size_t next) {
  auto& model = *m_StoragePlaySystem;
  while (next < order->size()) {
    const int box = (*order)[next++];
    const PackedBox packed = done_.Pack(model, box);
    RefreshItem(box);
    if (packed.payHandOverDue) {
      // The rebuilt tiles are in place after 0.3 s; then they move on.
      Later(0.3, [this, order, next, box] {
        HandOverPayBox(box);
        PackStep(order, next);
      });
      return;
    }
  }
  // Reached only when the order is used up, so a press that waited for pay boxes still finishes
  // once.
  done_.Finish(model);
}

void StoragePanel::HandOverPayBox(int payBox) {
  // The wait is meant to cover the rebuild; on a frame where both fall due
  // the rebuild finishes first, so the new tiles are the ones handed over.
  if (auto it = rebuilding_.find(payBox); it != rebuilding_.end()) {
    if (it->second && it->second->IsActive()) it->second->Complete();
    rebuilding_.erase(payBox);
  }
  Node* container = tidyBoxTransform[payBox].Get();
  // Collected after the forced rebuild, which destroys the old tiles and makes new ones.
  const auto tiles = container ? GetChildAll(*container) : std::vector<Node*>{};
  const PayHandOver handOver = done_.HandOver(*m_StoragePlaySystem, payBox);
  // With no target, or -1 as the first, the tiles stay where they are.
  if (handOver.targets.empty() || handOver.targets[0] == -1) return;
  const int count = static_cast<int>(handOver.targets.size());
  for (size_t j = 0; j < tiles.size(); ++j) {
    // Tiles beyond the number of targets share the last one: with targets {4, 6} and three tiles,
    // they go to 4, 6 and 6.
    const int t = handOver.targets[std::min(static_cast<int>(j), count - 1)];
    Node* slot = GetTargetTransform(t);
    Node* into = tidyBoxTransform[t].Get();
    if (!slot || !into) continue;
    tiles[j]->SetParent(into);
    // The flyer is copied before the tile is placed at its slot, so the copy does not start at the
    // destination.
    Node* flyer = CopyAt(*tiles[j], *storageItemsTempList);
    tiles[j]->SetWorldPosition(slot->WorldPosition());
    ItemsAnimationToBox(*tiles[j], *slot, static_cast<int>(j), flyer);
  }
}

// Shows a box's tiles collapsing one into the next, then rebuilds them from the model. For n tiles
// the collapse takes 0.03n - 0.01 s: 0.08 s for three, 0.29 s for ten.
void StoragePanel::RefreshItem(int box) {
  Node* container = tidyBoxTransform[box].Get();
  if (!container) return;
  const auto tiles = GetChildAll(*container);
  auto seq = Tweens::NewSequence();
  for (size_t j = 0; j < tiles.size(); ++j) {
    seq->Append(Tweens::Scale(*tiles[j], 0.0f, 0.02));
    if (j + 1 < tiles.size()) seq->Append(Tweens::Move(*tiles[j + 1], tiles[j]->WorldPosition(), 0.01));
  }
  // Set for both completion and kill, so an interrupted collapse still ends with the model's
  // tiles. The shared flag lets only the first call rebuild.
  auto rebuild = [this, box, alive = AliveGuard(), done = std::make_shared<bool>(false)] {
    if (*done || !alive()) return;
    *done = true;
    Node* c = tidyBoxTransform[box].Get();
    Node* normal = StorageBoxTransformList[box].Get();
    if (!c || !normal) return;
    for (Node* tile : GetChildAll(*c)) tile->Destroy();
    // Read when the rebuild runs, not when the collapse starts, so the tiles match the model at
    // that moment.
    const auto items = m_StoragePlaySystem->TidyBox[box]->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      Node* tile = NewTile(*c);
      if (Node* slot = normal->Child(i)) tile->SetWorldPosition(slot->WorldPosition());
      tile->SetActive(true);
      SetItem(*tile, items[i]);
      Tweens::Scale(*tile, 1.2f, 0.05);
      Tweens::Scale(*tile, 1.0f, 0.05);
    }
    // Tested after the new tiles are made, so the win panel does not come before them.
    if (m_StoragePlaySystem->CurrentMaxItemIDNumber.Value() == m_StoragePlaySystem->TargetFinish()) WinPanelRefresh();
  };
  if (tiles.empty()) {
    // Killed before the callbacks are attached; the direct call then rebuilds the box at once.
    seq->Kill();
    rebuild();
    return;
  }
  seq->OnComplete(rebuild);
  seq->OnKill(rebuild);
  // Kept so that HandOverPayBox can complete a collapse that is still running.
  rebuilding_[box] = seq;
}

void StoragePanel::OnCompoundImageAnimation() {
  Node* compound = FindWidget("compoundImage");
  if (!compound) return;
  auto* image = compound->GetComponent<engine::Image>();
  compound->localScale = {0, 0};
  compound->SetActive(true);
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Scale(*compound, 1.0f, startAnimationTime));
  if (image) seq->Join(Tweens::Fade(*image, 1.0f, startAnimationTime));
  seq->AppendInterval(0.3);
  seq->Append(Tweens::Scale(*compound, 1.5f, endAnimationTime));
  if (image) seq->Join(Tweens::Fade(*image, 0.0f, endAnimationTime));
  // Holds a NodeRef, not a raw pointer, since the node may be gone when the callback runs.
  seq->AppendCallback([ref = NodeRef(compound)] {
    if (Node* c = ref.Get()) c->SetActive(false);
  });
}

void StoragePanel::ShowCombo(int count) {
  Node* combo = FindWidget("Combo");
  if (!combo) return;
  Node* image = combo->FindChild("comboimage");
  Node* fx = combo->FindChild("ComboFX");
  Node* label = combo->FindChild("ComboText");
  const ComboTier tier = TierOf(count);
  auto* badge = image ? image->GetComponent<engine::Image>() : nullptr;
  auto* glow = fx ? fx->GetComponent<engine::Image>() : nullptr;
  auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (text) {
    text->text = std::to_string(count);
    text->color = UIViewSystem::GetColor(tier.textColor);
    if (auto* outline = label->GetComponent<engine::Text2DOutline>()) outline->color = UIViewSystem::GetColor(tier.outlineColor);
    // The previous run may have faded this to 0, so full alpha is restored, as for the badge and
    // glow below.
    text->SetAlpha(1);
  }
  if (badge) {
    badge->sprite = tier.badge;
    badge->SetAlpha(1);
  }
  if (glow) {
    glow->sprite = tier.fx;
    glow->SetAlpha(1);
  }
  combo->SetActive(true);

  // An older run left going would keep fading the new badge and then hide it.
  if (comboQuence) comboQuence->Kill();
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Scale(*combo, 1.2f, 0.2));
  seq->Append(Tweens::Scale(*combo, 1.0f, 0.2));
  if (badge) seq->Join(Tweens::Fade(*badge, 0.0f, 5.0)->SetEase(engine::Ease::Linear));
  if (glow) seq->Join(Tweens::Fade(*glow, 0.0f, 5.0)->SetEase(engine::Ease::Linear));
  if (text) seq->Join(Tweens::Fade(*text, 0.0f, 5.0)->SetEase(engine::Ease::Linear));
  // The node is hidden through its own reference, while comboQuence is touched only if the panel
  // still lives.
  seq->OnComplete([this, ref = NodeRef(combo), alive = AliveGuard()] {
    if (Node* c = ref.Get()) c->SetActive(false);
    if (alive()) comboQuence.reset();
  });
  comboQuence = seq;
}

}  // namespace stowlark
