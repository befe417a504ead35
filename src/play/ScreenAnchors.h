#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/framework/Unregister.h"
#include "engine/ui/NodeRef.h"
#include "play/CurrencyType.h"

namespace stowlark {

// A place on screen that another screen points at: the counters rewards
// fly to, the buttons the tutorial frames.
enum class Anchor {
  CoinCounter,
  FragmentCounter,
  BackPropCounter,
  RefreshPropCounter,
  CuePropCounter,
  MenuPlayButton,
  WinNextButton,
};

// The counter a flight of `type` lands on.
Anchor CounterOf(CurrencyType type);

// Anchors registered by the screens that own them and looked up by what
// they are, so no screen reaches into another's tree. Several screens may
// register one anchor (the menu's and the decoration screen's coin
// counters): the last registered that is on screen wins.
class ScreenAnchors {
 public:
  // Registers `node` as `anchor` until the handle is dropped (a panel drops
  // it when it closes: UnregisterWhenDestroyed).
  engine::Unregister Register(Anchor anchor, engine::NodeRef node);
  // The anchor's node: the last registered one active in the hierarchy,
  // else the last registered one still alive; null when none is.
  engine::Node* Find(Anchor anchor) const;
  void Clear() { entries_->clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    Anchor anchor;
    engine::NodeRef node;
  };
  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  std::uint64_t nextId_ = 1;
};

}  // namespace stowlark
