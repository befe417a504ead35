/*
 * Drives three prop buttons from watched values: the prop counts, the undo stack and the hint
 * time. Bind must run before Start, which makes the materials the handlers write to and then
 * registers those handlers. A tap goes through Tap, which runs one of the screen's actions or
 * offers the prop. Bans lie over this state, and the count and stack handlers leave a banned
 * button alone.
 */
#include "play/PropBar.h"

#include "core/BadgeCount.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/commands/ShowPopUpCommand.h"
#include "puzzle/CuePropTimeSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;
using engine::Tweens;

namespace {

constexpr const char* kGray = "_Gray";

// Builds the names of a button's parts from its own: "backProp" gives "backProp/icon",
// "backPropNumberBottom", "backPropText" and, if it can be banned, "backPropBandIMG". Button and
// image come from the same node.
void BindButton(engine::Binder& b, PropBar::Button& button, const std::string& name, bool banned) {
  b(button.button, name);
  b(button.image, name);
  b(button.icon, name + "/icon");
  b(button.badge, name + "NumberBottom");
  b(button.count, name + "Text");
  if (banned) b(button.ban, name + "BandIMG");
}

}  // namespace

void PropBar::Bind(engine::Binder& b) {
  BindButton(b, undo_, "backProp", true);
  BindButton(b, shuffle_, "resetProp", true);
  BindButton(b, hint_, "cueProp", false);
  b(hintTimeText_, "numberTips");
  b(hintTimeBadge_, "cuePropTimeBottom");
  b(hintTimeBadgeText_, "cuePropTimeBottom/cuePropTimeText");
  b(tip_, "tipsText");
  b(tipText_, "tipsText/label");
}

std::vector<engine::Unregister> PropBar::Start(CuePropTimeSystem* hintTime, Actions actions, const ClickBinding& onClick) {
  auto& players = players_;
  auto& model = model_;
  actions_ = std::move(actions);
  tip_.SetShown(false);
  // Each button gets its own copy of the shuffle button's material.
  engine::Material base;
  if (shuffle_.image->material) base = *shuffle_.image->material;
  for (Button* button : {&undo_, &shuffle_, &hint_}) button->look = std::make_shared<engine::Material>(base);
  onClick(undo_.button, [this] { Tap(Prop::Undo); });
  onClick(shuffle_.button, [this] { Tap(Prop::Shuffle); });
  onClick(hint_.button, [this] { Tap(Prop::Hint); });

  // The watches come after the materials, because their handlers reach SetLook, which writes
  // through the button's material without a null check.
  std::vector<engine::Unregister> watches;
  watches.push_back(players.Price(PlayerType::RefreshProp).RegisterWithInitValue([this](const int& n) { OnShuffleCount(n); }));
  watches.push_back(players.Price(PlayerType::BackProp).RegisterWithInitValue([this](const int& n) { OnUndoCount(n); }));
  watches.push_back(model.TidyBoxStep.RegisterWithInitValue([this](const std::shared_ptr<UndoStack>&) { OnUndoStack(); }));
  watches.push_back(players.Price(PlayerType::CueCard).RegisterWithInitValue([this](const int& s) { OnHintTime(s); }));
  if (hintTime)
    watches.push_back(hintTime->viewTime.RegisterWithInitValue([this](const std::string& text) { hintTimeText_->text = text; }));
  // The handlers capture this, so the registrations must not outlive the bar.
  return watches;
}

bool PropBar::Banned(PropBandType prop) const { return model_.IsPropBanned(prop); }

// The order of checks matters: a ban swallows the tap, an empty stock turns it into an offer, and
// only then is the action tried. With 0 undos and an empty stack the tap therefore still offers
// one. The hint has no ban check.
void PropBar::Tap(Prop prop) {
  auto offer = [this, prop](PlayerType slot) {
    // An offer opens with the game's click; a prop used sounds as it acts
    // (the hint button clicks either way: its layout's sound).
    if (prop != Prop::Hint) engine::PanelService::PlayClickSound();
    if (actions_.offer) actions_.offer(slot);
  };
  switch (prop) {
    case Prop::Undo: {
      if (Banned(PropBandType::BackProp)) return;
      if (players_.Value(PlayerType::BackProp) <= 0) return offer(PlayerType::BackProp);
      const auto& stack = model_.TidyBoxStep.Value();
      if (stack && !stack->empty() && actions_.undo) actions_.undo();
      return;
    }
    case Prop::Shuffle:
      if (Banned(PropBandType::RefreshProp)) return;
      if (players_.Value(PlayerType::RefreshProp) <= 0) return offer(PlayerType::RefreshProp);
      if (model_.LastClickState.Value() != ClickState::Sort && actions_.shuffle) actions_.shuffle();
      return;
    case Prop::Hint:
      if (players_.Value(PlayerType::CueCard) <= 0) return offer(PlayerType::CueCard);
      if (actions_.hint) actions_.hint();
      return;
  }
}

void PropBar::SetLook(const Button& button, bool grey) {
  button.look->SetFloat(kGray, grey ? 1.0f : 0.0f);
  button.image->material = button.look;
  // The picture is drawn by the child "icon"; it greys along.
  button.icon->material = button.look;
}

void PropBar::SetBadge(const Button& button, bool empty) {
  button.badge->sprite = empty ? "nullPropNumberBottom" : "propNumberBottom";
}

// Under a ban the new count is not drawn. At 0 the button is grey yet takes taps, because Tap then
// makes the offer. With 2 left it is grey and shut only if the last action was a shuffle.
void PropBar::OnShuffleCount(int count) {
  if (Banned(PropBandType::RefreshProp)) return;
  SetBadge(shuffle_, count <= 0);
  shuffle_.count->text = BadgeCount(std::max(count, 0));
  if (count <= 0) {
    shuffle_.button->interactable = true;
    SetLook(shuffle_, true);
    return;
  }
  const bool afterShuffle = model_.LastClickState.Value() == ClickState::Sort;
  shuffle_.button->interactable = !afterShuffle;
  SetLook(shuffle_, afterShuffle);
}

// Grey follows the count alone, while taps also depend on the stack: with 3 undos and no steps the
// button looks normal but is shut; with 0 it is grey and open for the offer.
void PropBar::OnUndoCount(int count) {
  if (Banned(PropBandType::BackProp)) return;
  SetBadge(undo_, count <= 0);
  undo_.count->text = BadgeCount(std::max(count, 0));
  undo_.button->interactable = true;
  SetLook(undo_, count <= 0);
  // Undo only with a step to undo.
  const auto& stack = model_.TidyBoxStep.Value();
  if (count > 0 && (!stack || stack->empty())) undo_.button->interactable = false;
}

void PropBar::OnUndoStack() {
  const auto& stack = model_.TidyBoxStep.Value();
  const bool undoUsable = players_.Value(PlayerType::BackProp) >= 1 && !Banned(PropBandType::BackProp);
  const bool steps = stack && !stack->empty();
  if (steps && !Banned(PropBandType::RefreshProp)) {
    // Only the newest step counts: a shuffle deeper in the stack does not shut the button.
    if (stack->back().Kind == ClickState::Sort) {
      SetLook(shuffle_, true);
      shuffle_.button->interactable = false;
    } else {
      // With no shuffle left the button keeps its grey "buy" look.
      SetLook(shuffle_, players_.Value(PlayerType::RefreshProp) <= 0);
      shuffle_.button->interactable = true;
    }
  }
  // Without undos the button must stay open for the offer, and under a ban it must stay shut, so
  // in both cases it is left as it is.
  if (undoUsable) undo_.button->interactable = steps;
}

// Days and hours round down, minutes round up, so the last seconds still show as "1m": 1 s gives
// (1 + 59) / 60 = 1, 61 s gives "2m", 7199 s gives "1h" and 90000 s gives "1d".
std::string PropBar::ShortTime(int seconds) {
  if (seconds <= 0) return "0";
  if (seconds >= 100 * 86400) return "99d+";
  if (seconds >= 86400) return std::to_string(seconds / 86400) + "d";
  if (seconds >= 3600) return std::to_string(seconds / 3600) + "h";
  return std::to_string((seconds + 59) / 60) + "m";
}

void PropBar::OnHintTime(int seconds) {
  // While hint time runs the badge shows what is left, not a count of 0.
  const bool timed = seconds > 0;
  hint_.badge.SetShown(!timed);
  hint_.count->text = "0";
  hintTimeBadge_.SetShown(timed);
  hintTimeBadgeText_->text = ShortTime(seconds);
  // Only the look changes here; the button keeps taking taps at 0, since Tap then offers the prop.
  SetLook(hint_, seconds <= 0);
}

// AllProps shuts both buttons. The hint button is not touched: it has no ban picture bound.
void PropBar::Ban(PropBandType ban) {
  auto shut = [](const Button& button) {
    button.button->interactable = false;
    button.badge.SetShown(false);
    button.ban.SetShown(true);
  };
  if (ban == PropBandType::AllProps || ban == PropBandType::BackProp) shut(undo_);
  if (ban == PropBandType::AllProps || ban == PropBandType::RefreshProp) shut(shuffle_);
}

void PropBar::LiftBans() {
  for (const Button* button : {&undo_, &shuffle_}) {
    button->button->interactable = true;
    button->badge.SetShown(true);
    button->ban.SetShown(false);
  }
  // The lift comes after the prop watchers: an undo button with props but
  // nothing to undo stays shut (without props it offers to buy one).
  const auto& stack = model_.TidyBoxStep.Value();
  if ((!stack || stack->empty()) && players_.Value(PlayerType::BackProp) > 0) undo_.button->interactable = false;
}

// A banned shuffle button must stay shut and an empty one open for the offer, so neither follows
// the last action.
void PropBar::FollowLastAction(ClickState last) {
  if (model_.propBanType == PropBandType::RefreshProp || model_.propBanType == PropBandType::AllProps) return;
  if (players_.Value(PlayerType::RefreshProp) == 0) return;
  shuffle_.button->interactable = last != ClickState::Sort;
}

void PropBar::ShowHint(const std::vector<Node*>& tiles) {
  hint_.button->interactable = false;
  for (Node* tile : tiles) {
    hinted_.emplace_back(tile);
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::Scale(*tile, 1.1f, 0.2));
    seq->Append(Tweens::Scale(*tile, 0.9f, 0.2));
    seq->Append(Tweens::Scale(*tile, 1.05f, 0.2));
    seq->Append(Tweens::Scale(*tile, 0.95f, 0.2));
    // One pass takes 4 x 0.2 = 0.8 s and the next runs backwards; -1 repeats this until StopHint
    // kills the sequence.
    seq->SetLoops(-1, engine::LoopType::Yoyo);
    hintPulses_.push_back(seq);
  }
}

// With no pulse running this returns early and leaves the hint button as it is. Otherwise the
// pulses are killed before the tiles are scaled back to 1, or they would go on changing the scale.
// Tiles whose reference gives null are skipped.
void PropBar::StopHint() {
  if (hintPulses_.empty()) return;
  for (auto& tween : hintPulses_)
    if (tween) tween->Kill();
  for (auto& ref : hinted_)
    if (Node* n = ref.Get()) Tweens::Scale(*n, 1.0f, 0.01);
  hintPulses_.clear();
  hinted_.clear();
  hint_.button->interactable = true;
}

void PropBar::ShowNoHintTip() const { ShowTip(tipText_->text); }

void PropBar::ShowTip(const std::string& text) const {
  // A copy per tip, so overlapping tips each run their own slide; the
  // layout's text is the hint's.
  Node* tip = tip_->Clone(&tip_->Root());
  engine::Widget<engine::Text> label;
  // This binder starts at the clone, so it finds the clone's label. Writing to tipText_ instead
  // would change the text that ShowNoHintTip reads.
  engine::Binder parts(tip);
  parts(label, "label");
  label->text = text;
  tip->anchoredPosition = {0, 0};
  // Start hid the original, so the copy is switched on explicitly, once its text and position are
  // set.
  tip->SetActive(true);
  Stowlark::Interface().SendCommand(ShowPopUpCommand(*tip, true));
}

}  // namespace stowlark
