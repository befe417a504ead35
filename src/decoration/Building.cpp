/*
 * Turns a template into a building whose pieces are addressed by number, and switches it between
 * its normal look, the outline hint and the slots shown during a drag. Make fills the handles; the
 * nodes themselves belong to the holder's tree. ShowSlots saves the pieces' colours before tinting
 * them, and HideSlots must follow to restore them.
 */
#include "decoration/Building.h"

#include <algorithm>

#include "engine/panels/Binder.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"

namespace stowlark {

// Answers an empty Building, which tests false, when the template has no first child with an
// image. Callers check that before using Root or Base.
Building Building::Make(const std::string& address, engine::Node& holder, size_t index) {
  auto made = UIViewSystem::Instance().GetTemplate(address);
  if (!made || made->ChildCount() == 0 || !made->Children().front()->GetComponent<engine::Image>()) {
    engine::Log::Error("建筑 " + address + " 不存在或没有底图");
    return {};
  }
  Building b;
  engine::Node* root = holder.AddChild(std::move(made), index);
  root->SetLocalPosition({0, 0});
  b.root_ = root;
  for (const auto& child : root->Children()) {
    // The first child becomes the base and is not counted, so the child at index 3 is piece 3.
    if (child.get() == root->Children().front().get()) {
      engine::Binder binder(child.get());
      binder.Self(b.base_);
      continue;
    }
    b.pieces_.emplace_back(child.get());
  }
  b.baseSprite_ = b.Base().sprite;
  return b;
}

void Building::ShowPieces(const std::function<bool(int)>& placed) const {
  base_.SetShown(true);
  for (int k = 1; k <= PieceCount(); ++k) Piece(k).SetActive(placed(k));
}

void Building::ShowLine(const std::string& line) const {
  UIViewSystem::Instance().SetSprite(Base(), line);
  base_.SetShown(true);
  for (int k = 1; k <= PieceCount(); ++k) Piece(k).SetActive(false);
}

void Building::ShowBase() const {
  // Uses the sprite name saved in Make, because ShowLine overwrites the one on the image.
  UIViewSystem::Instance().SetSprite(Base(), baseSprite_);
  base_.SetShown(true);
}

namespace {
// An empty slot: a soft shadow of the piece; the dragged piece's own slot
// lit warm, so the eye finds it at once.
constexpr engine::Color kSlot{0.35f, 0.25f, 0.2f, 0.3f};
constexpr engine::Color kLitSlot{1.0f, 0.8f, 0.25f, 0.6f};
}  // namespace

void Building::ShowSlots(int dragged, const std::function<bool(int)>& placed) {
  // Colours are saved only when none are held, so a second call before HideSlots cannot save the
  // tints as originals. A piece without an image gets a white entry, which keeps index i matched
  // to piece i + 1.
  if (slotColours_.empty()) {
    for (int k = 1; k <= PieceCount(); ++k) {
      auto* image = Piece(k).GetComponent<engine::Image>();
      slotColours_.push_back(image ? image->color : engine::Color{1, 1, 1, 1});
    }
  }
  for (int k = 1; k <= PieceCount(); ++k) {
    if (placed(k)) continue;
    Piece(k).SetActive(true);
    auto* image = Piece(k).GetComponent<engine::Image>();
    if (!image) continue;
    image->color = k == dragged ? kLitSlot : kSlot;
    // The dragged piece's slot breathes.
    if (k == dragged)
      engine::Tweens::Fade(*image, 0.25f, 0.45)->SetEase(engine::Ease::InOutQuad)->SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (HasPiece(dragged) && !placed(dragged)) RingSlot(Piece(dragged));
}

void Building::RingSlot(const engine::Node& slot) {
  // A dashed ring round the slot, as the hint line promises: under the
  // finger the piece itself may hide its lit shadow.
  if (engine::Node* old = ring_.Get()) old->Destroy();
  auto made = engine::Node::Create(kSlotRing);
  // Added after Make collected the pieces, so the ring never counts as one.
  engine::Node& ring = *Root().AddChild(std::move(made));
  auto& image = ring.AddComponent<engine::Image>();
  UIViewSystem::Instance().SetSprite(image, "fitmentUiSlotRing");
  // The ring must not catch pointer input meant for what lies under it.
  image.raycastTarget = false;
  // A quarter larger than the slot's longer side: an 80 by 120 slot gets a ring of 150, which
  // pulses up to 168.
  const float side = std::max(slot.sizeDelta.x, slot.sizeDelta.y) * 1.25f;
  ring.sizeDelta = {side, side};
  ring.anchoredPosition = slot.anchoredPosition;
  engine::Tweens::Scale(ring, 1.12f, 0.45)->SetEase(engine::Ease::InOutQuad)->SetLoops(-1, engine::LoopType::Yoyo);
  ring_ = &ring;
}

void Building::HideSlots(const std::function<bool(int)>& placed) {
  if (engine::Node* ring = ring_.Get()) {
    engine::TweenManager::Instance().KillTarget(ring);
    // Hidden by hand, since the destroyed node stays until the end of the frame.
    ring->SetActive(false);
    ring->Destroy();
  }
  ring_ = {};
  // Tweens stop before the colours go back, so a running fade cannot write over them.
  for (int k = 1; k <= PieceCount(); ++k) engine::TweenManager::Instance().KillTarget(&Piece(k));
  for (size_t i = 0; i < slotColours_.size(); ++i)
    if (auto* image = Piece(static_cast<int>(i) + 1).GetComponent<engine::Image>()) image->color = slotColours_[i];
  slotColours_.clear();
  ShowPieces(placed);
}

// An existing button is reused, so repeated calls on one node do not add a second.
engine::Widget<engine::Button> Building::ButtonOn(engine::Node& node) {
  if (!node.GetComponent<engine::Button>()) node.AddComponent<engine::Button>();
  engine::Widget<engine::Button> button;
  engine::Binder binder(&node);
  binder.Self(button);
  return button;
}

// Destruction is deferred, so the children can be walked while they are being destroyed.
void DropChildren(engine::Node& holder) {
  for (const auto& child : holder.Children()) {
    child->SetActive(false);
    child->Destroy();
  }
}

}  // namespace stowlark
