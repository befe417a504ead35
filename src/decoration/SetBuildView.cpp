#include "decoration/SetBuildView.h"

#include <memory>
#include <string>

#include "core/BadgeCount.h"
#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "decoration/BuildImage.h"
#include "decoration/CompletionCard.h"
#include "decoration/FragmentPrompt.h"
#include "decoration/RewardCard.h"
#include "decoration/SetLineView.h"
#include "engine/audio/AudioService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Material.h"
#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"
#include "engine/platform/Language.h"

namespace stowlark {

using engine::Node;

namespace {
// The star of a placed piece: it fades in growing, hops and fades away.
constexpr double kAppear = 0.15, kBounce = 0.2, kDisappear = 0.15;
constexpr float kBounceHeight = 1.0f;
}  // namespace

void SetBuildView::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  levels_ = &arch.GetSystem<FitmentLevelDataSystem>();
  pieces_ = &arch.GetSystem<FitmentDataSystem>();
  players_ = &arch.GetSystem<PlayerDataSystem>();
  // The view's holder has the name of the column's: the view's own is found
  // first below this part.
  Bind(holder_, "buildingGenerator");
  Bind(loose_, "imageGenerator");
  Bind(hint_, "btnfitmentTips");
  Bind(back_, "btnfitmentPlayBack");
  Bind(generator_, "btnGeneratorBuilding");
  Bind(generatorImage_, "btnGeneratorBuilding");
  Bind(closedMark_, "btnfitmentSmallSure");
  Bind(badge_, "generatorBuildingNumber");
  Bind(badgeText_, "textGeneratorBuildingNumber");
  Bind(title_, "textTitleName");
  Bind(star_, "finishStar");
  OnClick(back_, [this] { Leave(); });
  OnClick(hint_, [this] { ShowHint(!hintShown_); });
  OnClick(generator_, [this] { PressGenerator(); });
}

void SetBuildView::OnDestroy() {
  // The set's piece observables outlive the screen; nothing of the view may
  // stay subscribed.
  viewRegistrations_.UnRegisterAll();
}

std::vector<Node*> SetBuildView::LoosePieces() const {
  std::vector<Node*> out;
  for (const auto& child : loose_->Children())
    if (!child->IsDestroyQueued() && child->GetComponent<BuildImage>()) out.push_back(child.get());
  return out;
}

void SetBuildView::Open(int setID) {
  auto* set = levels_->Set(setID);
  if (!set) return;
  Clear();
  Show();
  setID_ = setID;
  building_ = Building::Make(set->FitmentBuildingAddress, *holder_);
  if (!building_) return;
  if (set->FitmentLevelLocked.Value() == FitmentLevelState::Finished) {
    placed_ = building_.PieceCount();
  } else {
    // Records are made on the first view of a set that has none.
    pieces_->GetFitmentData(setID, building_.PieceCount() + 1);
    pieces_->SetCurrentFitmentData(setID);
    placed_ = pieces_->GetFitmentDataCount(setID).second;
    viewRegistrations_.Add(
        players_->Price(PlayerType::Decoration).RegisterWithInitValue([this](int fragments) { ShowGenerator(fragments); }));
    // Pieces paid for and not placed come back, free.
    for (const auto& [piece, record] : pieces_->CurrentFitmentDataBindable)
      if (record->State.Value() == FitmentState::Unlocked) MakeLoose(piece);
  }
  ShowGenerator(players_->Value(PlayerType::Decoration));
  ShowTitle();
  building_.ShowPieces([this](int k) { return IsPlaced(k); });
}

void SetBuildView::ShowTitle() {
  auto* set = levels_->Set(setID_);
  const bool finished = set->FitmentLevelLocked.Value() == FitmentLevelState::Finished;
  const int total = finished ? building_.PieceCount() : pieces_->GetFitmentDataCount(setID_).first;
  // "name placed/total": the order and the spacing are the language's.
  title_->text = engine::Fmt(engine::Tr("{0}{1}/{2}"),
                             {engine::Tr(set->FitmentBuildingName), std::to_string(placed_), std::to_string(total)});
}

bool SetBuildView::IsPlaced(int piece) const {
  auto* set = levels_->Set(setID_);
  if (set && set->FitmentLevelLocked.Value() == FitmentLevelState::Finished) return true;
  const auto& pieces = pieces_->CurrentFitmentDataBindable;
  auto it = pieces.find(piece);
  return it != pieces.end() && it->second->State.Value() == FitmentState::Finished;
}

void SetBuildView::ShowGenerator(int fragments) {
  auto* set = levels_->Set(setID_);
  const bool finished = set && set->FitmentLevelLocked.Value() == FitmentLevelState::Finished;
  const bool open = !finished && fragments > 0;
  UIViewSystem::Instance().SetSprite(*generatorImage_, open ? "fitmentOpenBox" : "fitmentCloseBox");
  generator_->interactable = true;
  // A finished set's closed box is only a picture; an empty one says why.
  closedMark_.SetShown(!finished && !open);
  badge_.SetShown(open);
  if (open) badgeText_->text = BadgeCount(fragments);
}

void SetBuildView::PressGenerator() {
  auto* set = levels_->Set(setID_);
  if (!building_ || !set || set->FitmentLevelLocked.Value() == FitmentLevelState::Finished) return;
  if (players_->Value(PlayerType::Decoration) <= 0) {
    parts_.prompt->Show();
    return;
  }
  auto press = engine::Tweens::NewSequence();
  press->Append(engine::Tweens::Scale(generator_.GetNode(), 0.9f, 0.1));
  press->Append(engine::Tweens::Scale(generator_.GetNode(), 1.0f, 0.1)->SetEase(engine::Ease::OutElastic));
  BuyPiece();
}

int SetBuildView::BuyPiece() {
  if (!building_ || players_->Value(PlayerType::Decoration) <= 0) return 0;
  for (const auto& [piece, record] : pieces_->CurrentFitmentDataBindable) {
    if (record->State.Value() != FitmentState::Locked) continue;
    // The piece is saved as paid before the fragment goes: a kill between
    // the two writes never costs the player a fragment.
    record->State.SetValue(FitmentState::Unlocked);
    players_->Add(PlayerType::Decoration, -1);
    MakeLoose(piece);
    return piece;
  }
  return 0;
}

void SetBuildView::MakeLoose(int piece) {
  if (!building_.HasPiece(piece)) return;
  Node* loose = building_.Piece(piece).Clone(loose_.Get());
  loose->SetActive(true);
  loose->SetLocalPosition({0, 0});
  loose->AddComponent<BuildImage>().Setup(
      piece, [this](Node& dropped) { Drop(dropped); },
      [this, piece] {
        if (hintShown_) ShowHint(false);
        building_.ShowSlots(piece, [this](int k) { return IsPlaced(k); });
      });
  loose->localRotationZ = -15.0f;
  engine::Tweens::Scale(*loose, 2.0f, 0.5)->SetEase(engine::Ease::OutBounce);
  if (auto* image = loose->GetComponent<engine::Image>()) {
    auto outline = std::make_shared<engine::Material>("ART/Shader/UnlitOutline");
    outline->SetColor("_OutlineColor", engine::Color{1, 1, 1, 1});
    outline->SetFloat("_OutlineWidth", 2.0f);
    image->material = outline;
  }
  // Room for the outline without growing the sprite.
  const engine::Vec2 old = loose->Size();
  loose->SetSize({old.x + 4, old.y + 4});
  loose->localScale = {old.x / (old.x + 4), old.y / (old.y + 4)};
}

void SetBuildView::Drop(Node& loose) {
  const int piece = loose.GetComponent<BuildImage>()->Piece();
  // A piece of a view closed since it was picked up is not this view's.
  if (!building_.HasPiece(piece) || loose.Parent() != loose_.Get()) return;
  Node& slot = building_.Piece(piece);
  building_.HideSlots([this](int k) { return IsPlaced(k); });
  if (!BuildImage::LandsOn(loose, slot)) {
    loose.GetComponent<BuildImage>()->Refuse();
    return;
  }
  engine::AudioService::Instance().PlaySound("coinSound");
  slot.SetActive(true);
  auto& pieces = pieces_->CurrentFitmentDataBindable;
  if (auto it = pieces.find(piece); it != pieces.end()) it->second->State.SetValue(FitmentState::Finished);
  loose.SetActive(false);
  loose.Destroy();
  ++placed_;
  ShowTitle();
  PlayStar(slot);
}

void SetBuildView::PlayStar(Node& slot) {
  Node& star = star_.GetNode();
  if (starSequence_) starSequence_->Kill();
  star.SetActive(true);
  star.SetAsLastSibling();
  star.SetWorldPosition(slot.WorldPosition());
  star.localScale = {1, 1};
  star_->SetAlpha(0);
  const float y = star.LocalPosition().y;
  auto seq = engine::Tweens::NewSequence();
  seq->SetTarget(&star);
  seq->Append(engine::Tweens::Fade(*star_, 1.0f, kAppear));
  seq->Join(engine::Tweens::Scale(star, 1.3f, kAppear));
  seq->Append(engine::Tweens::LocalMoveY(star, y + kBounceHeight, kBounce * 0.4)->SetEase(engine::Ease::OutQuad));
  seq->Append(engine::Tweens::LocalMoveY(star, y, kBounce * 0.6)->SetEase(engine::Ease::InQuad));
  seq->Join(engine::Tweens::Scale(star, 1.0f, kBounce));
  seq->Append(engine::Tweens::LocalMoveY(star, y + 10, kDisappear));
  seq->Join(engine::Tweens::Fade(*star_, 0.0f, kDisappear));
  seq->OnComplete([this] {
    star_.SetShown(false);
    if (!pieces_->GetFitmentFinished(setID_)) return;
    // The finished set's generator closes; the view keeps its own building.
    viewRegistrations_.UnRegisterAll();
    ShowGenerator(0);
    ShowTitle();
    parts_.completion->Present({false, setID_}, levels_->Set(setID_)->FitmentBuildingAddress, 0.5f);
  });
  starSequence_ = seq;
}

void SetBuildView::ShowHint(bool on) {
  auto* set = levels_->Set(setID_);
  if (!building_ || !set) return;
  hintShown_ = on;
  if (on) {
    building_.ShowLine(set->FitmentBuildingLine);
    return;
  }
  building_.ShowBase();
  building_.ShowPieces([this](int k) { return IsPlaced(k); });
}

void SetBuildView::Leave() {
  parts_.line->Refresh();
  parts_.completion->Dismiss();
  parts_.reward->Hide();
  Hide();
  Clear();
}

void SetBuildView::Clear() {
  viewRegistrations_.UnRegisterAll();
  // A star still flying belongs to the view: it must not open the
  // completion card on a cleared view. The cell's treasure box stays the
  // way to the reward.
  if (starSequence_) starSequence_->Kill();
  starSequence_.reset();
  star_.SetShown(false);
  DropChildren(*holder_);
  DropChildren(*loose_);
  building_ = {};
  hintShown_ = false;
}

}  // namespace stowlark
