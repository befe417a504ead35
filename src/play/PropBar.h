#pragma once
// The prop bar of the play screen: the undo, shuffle and hint buttons with
// their count badges, grey looks and ban images, the hint's pulse over the
// pair it found and the tip when there is none. A prop the player has uses
// it (the screen's action); an empty one offers itself (the prop popup).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerRecords.h"
#include "engine/framework/Unregister.h"
#include "engine/panels/Binder.h"
#include "engine/panels/Widget.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardRecords.h"
#include "engine/platform/Language.h"

namespace stowlark {

class CuePropTimeSystem;
class PlayerDataSystem;
class StoragePlaySystem;

class PropBar {
 public:
  enum class Prop { Undo, Shuffle, Hint };

  // What the screen does for the bar.
  struct Actions {
    std::function<void()> undo, shuffle, hint;       // uses a prop the player has
    std::function<void(PlayerType prop)> offer;      // offers an empty one
  };
  // How the screen binds a button's click (Panel::OnClick).
  using ClickBinding = std::function<void(const engine::Widget<engine::Button>&, std::function<void()>)>;

  // One prop button: the button and its icon, the count badge and its
  // text, the ban picture (none on the hint button).
  struct Button {
    engine::Widget<engine::Button> button;
    engine::Widget<engine::Image> image, icon, badge, ban;
    engine::Widget<engine::Text> count;
    std::shared_ptr<engine::Material> look;  // its own, so greying one greys no other
  };

  PropBar(PlayerDataSystem& players, StoragePlaySystem& model) : players_(players), model_(model) {}
  void Bind(engine::Binder& b);

  // Binds the three buttons and follows the prop slots, the undo stack and
  // the hint time (`hintTime` may be null: no time text) until the returned
  // registrations are dropped.
  std::vector<engine::Unregister> Start(CuePropTimeSystem* hintTime, Actions actions, const ClickBinding& onClick);
  // A ban: the banned buttons take no taps, their badge hides and their ban
  // picture shows; LiftBans shows every button usable again.
  void Ban(PropBandType ban);
  void LiftBans();
  // No shuffle right after a shuffle.
  void FollowLastAction(ClickState last);

  // The hint's pulse over `tiles`; the hint button waits until it stops.
  void ShowHint(const std::vector<engine::Node*>& tiles);
  void StopHint();
  int HintPulses() const { return static_cast<int>(hintPulses_.size()); }
  static constexpr const char* kNothingToShuffle = engine::N_("现在自动排列不会有变化");
  static constexpr const char* kBoxesFull = engine::N_("盒子都满了");

  // The tip that the hint found no pair, sliding through the screen.
  void ShowNoHintTip() const;
  // A tip of `text`, sliding through the screen as the hint's does.
  void ShowTip(const std::string& text) const;

  const Button& ButtonOf(Prop prop) const { return prop == Prop::Undo ? undo_ : prop == Prop::Shuffle ? shuffle_ : hint_; }
  // The hint badge's short form of the free time left: "3d", "5h", "12m";
  // "99d+" above 99 days.
  static std::string ShortTime(int seconds);

 private:
  void Tap(Prop prop);
  bool Banned(PropBandType prop) const;
  static void SetLook(const Button& button, bool grey);
  static void SetBadge(const Button& button, bool empty);
  void OnShuffleCount(int count);
  void OnUndoCount(int count);
  void OnUndoStack();
  void OnHintTime(int seconds);

  Button undo_, shuffle_, hint_;
  engine::Widget<engine::Text> hintTimeText_;
  // While hint time runs its badge is a wider pill with the time left.
  engine::Widget<engine::Node> hintTimeBadge_;
  engine::Widget<engine::Text> hintTimeBadgeText_;
  engine::Widget<engine::Node> tip_;
  engine::Widget<engine::Text> tipText_;
  PlayerDataSystem& players_;
  StoragePlaySystem& model_;
  Actions actions_;
  std::vector<engine::TweenPtr> hintPulses_;
  std::vector<engine::NodeRef> hinted_;
};

}  // namespace stowlark
