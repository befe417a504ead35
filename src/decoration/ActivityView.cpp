/*
 * Runs one activity's building screen, from making its two buildings to placing the last piece.
 * Open sets the state up, MakeNextPiece turns a Locked record Unlocked, and MakeLoose clones that
 * piece for dragging. The clone's callback ends in Drop, which marks the record Finished and lets
 * Progress renew the title, generator and door. What is drawn follows the record states or the
 * activity's finished flag, while placed_ is a running count kept beside them. indoor_ selects the
 * side whose pieces are made, hinted and accepted.
 */
#include "decoration/ActivityView.h"

#include <string>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/Stowlark.h"
#include "decoration/BuildImage.h"
#include "decoration/CompletionCard.h"
#include "decoration/RewardCard.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/platform/Language.h"
#include "engine/ui/Node.h"
#include "engine/ui/Translation.h"
#include "play/UIViewSystem.h"

namespace stowlark {

using engine::Node;

namespace {

// Answers null for an unknown id. Open checks for that before it stores activityID_, and later
// callers that use the pointer unchecked rely on it.
const FitmentActivityConfig* ConfigOf(const FitmentLevelDataSystem& levels, int id) {
  auto it = levels.FitmentActivityConfigDictionary.find(id);
  return it == levels.FitmentActivityConfigDictionary.end() ? nullptr : &it->second;
}

}  // namespace

void ActivityView::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  levels_ = &arch.GetSystem<FitmentLevelDataSystem>();
  pieces_ = &arch.GetSystem<FitmentDataSystem>();
  Bind(background_, "fitmentActivityBackGround");
  Bind(holder_, "buildingActivityGenerator");
  Bind(loose_, "imageActivityGenerator");
  Bind(hint_, "btnActivityTips");
  Bind(back_, "btnActivityBack");
  Bind(generator_, "btnActivityGeneratorBuilding");
  Bind(generatorImage_, "btnActivityGeneratorBuilding");
  Bind(title_, "textActivityTitleName");
  OnClick(back_, [this] { Back(); });
  OnClick(hint_, [this] { ShowHint(!hintShown_); });
  // The press animation does not delay the piece, which is made in the same click. The open check
  // lives only here: MakeNextPiece itself does not look at generatorOpen_.
  OnClick(generator_, [this] {
    if (!generatorOpen_) return;
    auto press = engine::Tweens::NewSequence();
    press->Append(engine::Tweens::Scale(generator_.GetNode(), 0.9f, 0.1));
    press->Append(engine::Tweens::Scale(generator_.GetNode(), 1.0f, 0.1)->SetEase(engine::Ease::OutElastic));
    MakeNextPiece();
  });
}

ActivityView::Snapshot ActivityView::Now() const {
  return {activityID_, indoor_, static_cast<int>(LoosePieces().size()), placed_, OutdoorCount(), IndoorCount()};
}

// Destroyed nodes stay among the holder's children until the end of the frame, so those already
// queued are left out of the count.
std::vector<Node*> ActivityView::LoosePieces() const {
  std::vector<Node*> out;
  for (const auto& child : loose_->Children())
    if (!child->IsDestroyQueued() && child->GetComponent<BuildImage>()) out.push_back(child.get());
  return out;
}

// An unknown id returns before Clear, so whatever the view was showing stays as it is. Clear also
// hides the panel, which is why Show has to follow it.
void ActivityView::Open(int id) {
  auto* activity = levels_->Activity(id);
  const FitmentActivityConfig* config = ConfigOf(*levels_, id);
  if (!activity || !config) return;
  Clear();
  Show();
  activityID_ = id;
  UIViewSystem::Instance().SetSprite(*background_, config->FitmentActivityBackGroundAddress);
  outdoor_ = Building::Make(config->FitmentActivityBuildingAddress, *holder_);
  inside_ = Building::Make(config->FitmentActivityIndoorBuildingAddress, *holder_);
  if (!outdoor_ || !inside_) {
    engine::Log::Error("活动 " + std::to_string(id) + " 的建筑不存在");
    return;
  }
  inside_.Root().SetActive(false);
  // The sign above the awning carries the shop's name.
  engine::SetTranslatedText(outdoor_.Root().Find("base/signText"), config->FitmentActivityBuildingName);
  const int all = OutdoorCount() + IndoorCount();
  engine::Log::Info("活动 " + std::to_string(id) + " 室外部件 " + std::to_string(OutdoorCount()) + "，室内部件 " +
                    std::to_string(IndoorCount()));
  // A finished activity needs no records: IsPlaced answers true for every piece, so the full count
  // is taken and nothing is made loose.
  if (activity->FitmentActivityFinished.Value()) {
    placed_ = all;
    ShowPieces();
    Progress();
    return;
  }
  // The activity's records are selected before ShowPieces, because IsPlaced reads the current
  // records to decide which pieces show.
  pieces_->GetFitmentActivityData(id, all + 1);
  pieces_->SetCurrentFitmentActivityData(id);
  ShowPieces();
  const auto [records, placed] = pieces_->GetFitmentActivityBuildingDataCount(id);
  activity->FitmentActivityBuildingsNumber = records;
  placed_ = placed;
  Progress();
  // Pieces made and not placed come back; outside only the outdoor ones.
  for (const auto& [record, piece] : pieces_->CurrentFitmentActivityBuildingBindableData)
    if (piece->BuildState.Value() == FitmentState::Unlocked && record <= OutdoorCount()) MakeLoose(record, true);
}

// The finished flag outranks the records. Without it, a record that is not in the map counts as
// not placed.
bool ActivityView::IsPlaced(int record) const {
  auto* activity = levels_->Activity(activityID_);
  if (activity && activity->FitmentActivityFinished.Value()) return true;
  const auto& pieces = pieces_->CurrentFitmentActivityBuildingBindableData;
  auto it = pieces.find(record);
  return it != pieces.end() && it->second->BuildState.Value() == FitmentState::Finished;
}

std::function<bool(int)> ActivityView::PlacedOn(bool indoor) const {
  // Indoor piece j is record N + j.
  const int first = indoor ? OutdoorCount() : 0;
  // With 5 outdoor pieces, first is 5 for the indoor side, so indoor piece 2 asks about record 7;
  // outside, piece 2 is record 2.
  return [this, first](int piece) { return IsPlaced(first + piece); };
}

void ActivityView::ShowPieces() const {
  outdoor_.ShowPieces(PlacedOn(false));
  // The indoor base is always drawn.
  inside_.ShowPieces(PlacedOn(true));
}

bool ActivityView::OutdoorComplete() const {
  for (int k = 1; k <= OutdoorCount(); ++k)
    if (!IsPlaced(k)) return false;
  return true;
}

// Needs a valid activityID_ and an up-to-date placed_, which it both displays and stores in the
// activity. Inside, the generator stays open until the activity is finished; outside, it closes
// once the outdoor building is complete and the door takes over.
void ActivityView::Progress() {
  auto* activity = levels_->Activity(activityID_);
  const FitmentActivityConfig* config = ConfigOf(*levels_, activityID_);
  const bool finished = activity->FitmentActivityFinished.Value();
  title_->text = engine::Fmt(engine::Tr("{0}{1}/{2}"), {engine::Tr(config->FitmentActivityBuildingName),
                                                        std::to_string(placed_),
                                                        std::to_string(OutdoorCount() + IndoorCount())});
  if (!finished) activity->FitmentActivityBuildingsUnlocked.SetValue(placed_);
  if (indoor_) {
    ShowGenerator(!finished);
    return;
  }
  if (!OutdoorComplete()) {
    ShowGenerator(true);
    return;
  }
  // The outdoor building is complete: the door leads inside.
  ShowGenerator(false);
  const int door = config->FitmentActivityBuildingChangeNumber;
  // A door number outside 1..N leaves the building without a way in, rather than failing in Piece.
  if (!outdoor_.HasPiece(door)) return;
  Node& doorNode = outdoor_.Piece(door);
  if (auto* image = doorNode.GetComponent<engine::Image>())
    UIViewSystem::Instance().SetSprite(*image, config->FitmentActivityBuildingChangeAddress);
  auto tap = Building::ButtonOn(doorNode);
  tap->clickSound = std::string();  // the way in is silent, as the view's other buttons
  OnClick(tap, [this] { GoInside(); });
  CueDoor(true);
}

void ActivityView::CueDoor(bool on) {
  const FitmentActivityConfig* config = ConfigOf(*levels_, activityID_);
  // Without a config the door number becomes 0, which HasPiece refuses, so nothing is touched.
  const int door = config ? config->FitmentActivityBuildingChangeNumber : 0;
  if (!outdoor_.HasPiece(door)) return;
  Node& doorNode = outdoor_.Piece(door);
  // The old pulse is killed before the scale is reset; otherwise it would go on writing the scale,
  // and a second cue would run on top of the first.
  engine::TweenManager::Instance().KillTarget(&doorNode);
  doorNode.localScale = {1, 1};
  // The open door breathes: the way inside.
  if (on)
    engine::Tweens::Scale(doorNode, 1.08f, 0.6)->SetEase(engine::Ease::InOutQuad)->SetLoops(-1, engine::LoopType::Yoyo);
}

void ActivityView::ShowGenerator(bool open) {
  generatorOpen_ = open;
  UIViewSystem::Instance().SetSprite(*generatorImage_, open ? "fitmentOpenBox" : "fitmentCloseBox");
}

// Takes the first Locked record of the side shown and stops there, so one call makes at most one
// piece. The record becomes Unlocked before the clone exists, which lets a later Open or GoInside
// bring the piece back if it was never placed.
int ActivityView::MakeNextPiece() {
  int made = 0;
  for (const auto& [record, piece] : pieces_->CurrentFitmentActivityBuildingBindableData) {
    if (piece->BuildState.Value() != FitmentState::Locked) continue;
    // Outside only outdoor pieces are made, inside only indoor ones.
    if ((record > OutdoorCount()) != indoor_) continue;
    piece->BuildState.SetValue(FitmentState::Unlocked);
    made = record;
    break;
  }
  engine::Log::Info("活动生成部件 " + std::to_string(made));
  if (made != 0) MakeLoose(made, false);
  return made;
}

// Clones the building's own piece, so the loose one has the same drawing, and turns the record
// into a number within its side: with N = 5, record 7 is indoor piece 2. The callbacks keep the
// record for Drop and the piece number for the slots.
void ActivityView::MakeLoose(int record, bool reopened) {
  const bool indoor = record > OutdoorCount();
  const Building& building = indoor ? inside_ : outdoor_;
  const int piece = indoor ? record - OutdoorCount() : record;
  if (!building.HasPiece(piece)) return;
  Node* loose = building.Piece(piece).Clone(loose_.Get());
  // The piece in the building is hidden while it is not placed, so the clone has to be switched on
  // itself.
  loose->SetActive(true);
  // Set before Setup, which remembers the current position as the place a refused drop flies back
  // to.
  loose->SetLocalPosition({0, 0});
  if (auto* image = loose->GetComponent<engine::Image>()) {
    image->raycastTarget = true;
    image->SetAlpha(1.0f);
  }
  loose->AddComponent<BuildImage>().Setup(
      piece, [this, record](Node& dropped) { Drop(dropped, record); },
      [this, indoor, piece] {
        // The hint goes off before the slots show: switching it off runs ShowPieces, which would
        // hide the slots again.
        if (hintShown_) ShowHint(false);
        (indoor ? inside_ : outdoor_).ShowSlots(piece, PlacedOn(indoor));
      });
  // The resting tilt. A pick-up adds 15 degrees and brings the piece upright at 0, and the end of
  // the drag turns it back to -15.
  loose->localRotationZ = -15.0f;
  engine::Tweens::Scale(*loose, 2.0f, reopened ? 0.5 : 0.25)->SetEase(engine::Ease::OutBounce);
}

// Runs for each finished drag, whether the piece is then placed or refused. The slots are hidden
// first in both cases; the record is not Finished yet at that point, so HideSlots hides the target
// piece too and it is switched on again further down.
void ActivityView::Drop(Node& loose, int record) {
  const bool indoor = record > OutdoorCount();
  const Building& building = indoor ? inside_ : outdoor_;
  const int piece = indoor ? record - OutdoorCount() : record;
  // A piece is placed only on its own building while that one is shown
  // (and only one of this view's).
  if (building) (indoor ? inside_ : outdoor_).HideSlots(PlacedOn(indoor));
  // The order matters: HasPiece is tested before Piece, which throws for a number out of range.
  // LandsOn wants less than 50 units on both axes, so a drop off by (49, 49) is accepted and one
  // off by (50, 0) is refused.
  if (!building || !building.HasPiece(piece) || loose.Parent() != loose_.Get() || indoor != indoor_ ||
      !BuildImage::LandsOn(loose, building.Piece(piece))) {
    loose.GetComponent<BuildImage>()->Refuse();
    return;
  }
  engine::AudioService::Instance().PlaySound("coinSound");
  building.Piece(piece).SetActive(true);
  auto& pieces = pieces_->CurrentFitmentActivityBuildingBindableData;
  if (auto it = pieces.find(record); it != pieces.end()) it->second->BuildState.SetValue(FitmentState::Finished);
  loose.SetActive(false);
  loose.Destroy();
  // Settled before Progress, which reads the finished flag to choose between an open and a closed
  // generator.
  if (pieces_->GetFitmentActivityFinished(activityID_)) {
    levels_->Activity(activityID_)->FitmentActivityFinished.SetValue(true);
    parts_.completion->Present({true, activityID_}, ConfigOf(*levels_, activityID_)->FitmentActivityBuildingAddress,
                               0.45f);
  }
  ++placed_;
  Progress();
}

void ActivityView::GoInside() {
  // The hint goes off while indoor_ still names the old side, since ShowHint uses it to pick the
  // building whose base is restored.
  ShowHint(false);
  CueDoor(false);
  inside_.Root().SetActive(true);
  SetOutdoorAlpha(0.5f);
  indoor_ = true;
  auto* activity = levels_->Activity(activityID_);
  ShowGenerator(!activity->FitmentActivityFinished.Value());
  ShowPieces();
  // Indoor pieces made and not placed come back.
  for (const auto& [record, piece] : pieces_->CurrentFitmentActivityBuildingBindableData)
    if (piece->BuildState.Value() == FitmentState::Unlocked && record > OutdoorCount()) MakeLoose(record, true);
}

void ActivityView::GoOutside() {
  // As on the way in, this comes before indoor_ changes, so the indoor base gets its drawing back.
  ShowHint(false);
  inside_.Root().SetActive(false);
  SetOutdoorAlpha(1.0f);
  indoor_ = false;
  // Inside is reached only through the door of a complete outdoor building, so nothing is left to
  // make out here.
  ShowGenerator(false);
  CueDoor(true);
  // Indoor pieces stay made and come back when the door opens again.
  DropChildren(*loose_);
}

void ActivityView::Back() {
  if (indoor_) {
    GoOutside();
    return;
  }
  Clear();
}

void ActivityView::Leave() {
  parts_.completion->Dismiss();
  parts_.reward->Hide();
  Clear();
}

// Does nothing without both buildings or when the hint is already in the wanted state, so callers
// may switch it off freely.
void ActivityView::ShowHint(bool on) {
  if (!outdoor_ || !inside_ || on == hintShown_) return;
  hintShown_ = on;
  const FitmentActivityConfig* config = ConfigOf(*levels_, activityID_);
  const Building& building = indoor_ ? inside_ : outdoor_;
  if (on) {
    building.ShowLine(indoor_ ? config->FitmentActivityIndoorBuildingLine : config->FitmentActivityBuildingLine);
    return;
  }
  // The base of our buildings is their drawing, not an outline holder: it
  // gets its own sprite back.
  building.ShowBase();
  // ShowLine hid every piece, so the placed ones have to be shown again.
  ShowPieces();
}

// Base, sign and pieces are faded one by one; a building without a sign, or a piece without an
// image, is passed over.
void ActivityView::SetOutdoorAlpha(float alpha) const {
  outdoor_.Base().SetAlpha(alpha);
  if (engine::Node* sign = outdoor_.Root().Find("base/signText"))
    if (auto* text = sign->GetComponent<engine::Text>()) text->SetAlpha(alpha);
  for (int k = 1; k <= OutdoorCount(); ++k)
    if (auto* image = outdoor_.Piece(k).GetComponent<engine::Image>()) image->SetAlpha(alpha);
}

// The Building handles are emptied along with their nodes, so both piece counts become 0 and
// ShowHint does nothing until the next Open. activityID_ and placed_ keep their last values.
void ActivityView::Clear() {
  DropChildren(*holder_);
  DropChildren(*loose_);
  parts_.completion->Dismiss();
  outdoor_ = {};
  inside_ = {};
  indoor_ = false;
  hintShown_ = false;
  Hide();
}

}  // namespace stowlark
