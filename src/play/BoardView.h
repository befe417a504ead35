#pragma once
// The board of the play screen as the player sees it: a button per box (a
// copy of storageBoxTemplate with ten slot markers), a tile container per
// box (child i shows item i of its box, 0 = bottom), the generator bag the
// new tiles come out of, and the layer of flyers (temporary tile copies in
// flight, under storageItemsTempList). It shows what the model holds; how
// a tile looks is TileFaces', how tiles move TileFlights'. It decides no rule.
#include <functional>
#include <string>
#include <vector>

#include "core/LevelRecords.h"
#include "engine/panels/Binder.h"
#include "engine/panels/Widget.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "play/TileFaces.h"
#include "play/TileFlights.h"
#include "puzzle/BoardRecords.h"

namespace engine {
class Panel;
}

namespace stowlark {

class StoragePlaySystem;

class BoardView {
 public:
  static constexpr int kSlots = 10;

  using Tile = TileFaces::Parts;
  // A box button: a copy of storageBoxTemplate.
  struct Box {
    engine::Widget<engine::Button> button;
    engine::Widget<engine::Image> normal;  // the box picture; its children are the slots
    engine::Widget<engine::Node> slots[kSlots];
    engine::Widget<engine::Node> toBeUnlocked, unlockedBadge, locked, payLocked, payToBeUnlocked;
    void Bind(engine::Binder& b);
  };
  // An empty container: a copy of storageBoxTransformTemplate.
  struct Holder {
    engine::Widget<engine::Node> root;
    void Bind(engine::Binder& b) { b.Self(root); }
  };

  explicit BoardView(engine::Panel& owner) : owner_(owner), flights_(owner, *this) {}

  // How tiles look, and how they move.
  const TileFaces& Faces() const { return faces_; }
  TileFlights& Flights() { return flights_; }
  const TileFlights& Flights() const { return flights_; }

  void Bind(engine::Binder& b);
  // False once the screen is closing (for callbacks bound to no node of it).
  std::function<bool()> AliveGuard() const;

  // Makes a button and an empty container for each of `boxes` boxes, for a
  // board whose face-down tiles show `level`'s picture; `ready` runs at the
  // next frame, when the buttons have their places on the canvas.
  void Build(size_t boxes, const LevelConfig& level, std::function<void()> ready);
  int BoxCount() const { return static_cast<int>(boxes_.size()); }
  const Box& BoxAt(int box) const { return boxes_.at(box); }
  engine::Node& BoxButton(int box) const { return boxes_.at(box).button.GetNode(); }
  // The area the box buttons are laid out in.
  engine::Node& BoxArea() const { return boxArea_.GetNode(); }
  engine::Node& Bag() const { return bag_.GetNode(); }
  engine::Node& Flyers() const { return flyers_.GetNode(); }
  engine::Node& Container(int box) const { return *containers_.at(box).Get(); }

  // The tiles of box `box`, bottom first.
  std::vector<engine::Node*> Tiles(int box) const;
  // The tiles of any container, bottom first (queued removals left out).
  static std::vector<engine::Node*> TilesIn(const engine::Node& container);
  // Slot marker `i` of box `box`; null past the tenth.
  engine::Node* Slot(int box, int i) const;
  // The slot of the next tile of box `box`; null when the box is full.
  engine::Node* NextSlot(int box) const;

  // Draws tile `index` of box `box` as the model holds it, when both are there.
  void DrawFromModel(int box, int index, const StoragePlaySystem& model) const;
  // Box `box` drawn again from the model at once, each tile in its slot.
  void Redraw(int box, const StoragePlaySystem& model) const;

  // A new hidden tile at the end of `parent`.
  engine::Node* NewTile(engine::Node& parent) const;
  // Copies every box's tiles into holders among the flyers and gives every
  // box a fresh, empty container; returns the holders by box.
  std::vector<engine::Node*> TakeHolders();
  // Sibling order of box `box`'s tiles follows their height.
  void SortByHeight(int box) const;

  void SetBoxesInteractable(bool interactable) const;
  // Shows box `box` in state `state` (badges, locks, the pay box picture);
  // `waiting` is false for a waiting box behind another one.
  void ShowState(int box, BoxState state, bool waiting);
  // The first way the tile views differ from the model's boxes, empty when
  // they agree: count, kind and face per tile; with `atRest` also every tile
  // for which `moving` is false shown in its slot.
  std::string Mismatch(const StoragePlaySystem& model, bool atRest,
                       const std::function<bool(const engine::Node*)>& moving) const;

 private:
  void PlaceBoxes();
  void MakeContainers();
  void PulseBadge(const Box& box);

  engine::Panel& owner_;
  engine::Widget<engine::Node> boxArea_, containerArea_, flyers_, bag_;
  engine::Template<Box> boxTemplate_;
  engine::Template<Holder> holderTemplate_;
  engine::Template<Tile> tileTemplate_;
  std::vector<Box> boxes_;
  std::vector<engine::NodeRef> containers_;  // per box: its tile container
  TileFaces faces_;
  TileFlights flights_;
  engine::TweenPtr badgePulse_;  // the waiting box's badge
};

}  // namespace stowlark
