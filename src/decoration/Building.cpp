#include "decoration/Building.h"

#include "engine/panels/Binder.h"
#include "engine/platform/Log.h"
#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"

namespace stowlark {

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
  UIViewSystem::Instance().SetSprite(Base(), baseSprite_);
  base_.SetShown(true);
}

engine::Widget<engine::Button> Building::ButtonOn(engine::Node& node) {
  if (!node.GetComponent<engine::Button>()) node.AddComponent<engine::Button>();
  engine::Widget<engine::Button> button;
  engine::Binder binder(&node);
  binder.Self(button);
  return button;
}

void DropChildren(engine::Node& holder) {
  for (const auto& child : holder.Children()) {
    child->SetActive(false);
    child->Destroy();
  }
}

}  // namespace stowlark
