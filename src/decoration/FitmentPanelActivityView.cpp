// The activity view of the decoration screen: the outdoor building built
// first with pieces from a free generator, then the door into the indoor
// building, built next. Records 1..N are the outdoor pieces (outdoor child
// k), records N+1..N+M the indoor ones (indoor child j is record N+j).
#include <cmath>
#include <string>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "decoration/BuildImage.h"
#include "decoration/FitmentPanel.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/WidgetAccess.h"
#include "decoration/NodeViews.h"
#include "play/UIViewSystem.h"

namespace stowlark {
namespace {

using decoration::SetShown;
using decoration::SetSprite;
using decoration::SpriteOf;
using decoration::DestroyChildren;

using engine::Node;

// Returns null for an id with no config row, so callers test the result before reading it. The
// pointer leads into the dictionary itself; nothing is copied.
const FitmentActivityConfig* Row(const FitmentLevelDataSystem& levels, int id) {
  auto it = levels.FitmentActivityConfigDictionary.find(id);
  return it == levels.FitmentActivityConfigDictionary.end() ? nullptr : &it->second;
}

}  // namespace

bool FitmentPanel::IsActivityViewShown() const { return FitmentActivityPlayPanel && FitmentActivityPlayPanel->ActiveSelf(); }

// A piece that has just been placed can still be a child of the generator while its destruction is
// queued, so queued nodes are skipped. The pointers are borrowed: the generator keeps ownership of
// the nodes.
std::vector<Node*> FitmentPanel::LooseActivityPieces() const {
  std::vector<Node*> out;
  if (!imageActivityGenerator) return out;
  for (const auto& child : imageActivityGenerator->Children())
    if (!child->IsDestroyQueued() && child->GetComponent<BuildImage>()) out.push_back(child.get());
  return out;
}

// Builds both buildings from their templates, counts their pieces, then shows the state held in
// the records. If the activity, its row or the parent node is missing it returns before touching
// the view, so whatever was shown stays.
void FitmentPanel::FitmentActivityPlayBuildingInit(int activityLevelID) {
  auto* activity = m_FitmentLevelDataSystem->Activity(activityLevelID);
  const FitmentActivityConfig* row = Row(*m_FitmentLevelDataSystem, activityLevelID);
  if (!activity || !row || !buildingActivityGenerator) return;
  // Has to come before the panel is shown, because clearing also hides it. It also drops the
  // subscriptions of the last activity and sets indoorSwitch back to outside.
  ClearFitmentActivityPlayPanel();
  SetShown(FitmentActivityPlayPanel.Get(), true);
  OnClick(btnActivityBack.Get(), [this] { ActivityBack(); }, engine::ClickSound::None);
  // ShowActivityPieces, OutdoorComplete and ActivityProgress look the activity up through this id,
  // so it is set before they run.
  currentFitmentID = activityLevelID;
  SetSprite(fitmentActivityBackGround.Get(), row->FitmentActivityBackGroundAddress);
  auto outdoor = UIViewSystem::Instance().GetTemplate(row->FitmentActivityBuildingAddress);
  auto indoor = UIViewSystem::Instance().GetTemplate(row->FitmentActivityIndoorBuildingAddress);
  // Both buildings need at least child 0, the base, whose sprite is read below. On failure the
  // panel stays open and empty, with the back button already wired so the player can leave.
  if (!outdoor || !indoor || outdoor->ChildCount() == 0 || indoor->ChildCount() == 0) {
    engine::Log::Error("活动 " + std::to_string(activityLevelID) + " 的建筑不存在");
    return;
  }
  Node* out = buildingActivityGenerator->AddChild(std::move(outdoor));
  out->SetLocalPosition({0, 0});
  Node* in = buildingActivityGenerator->AddChild(std::move(indoor));
  in->SetLocalPosition({0, 0});
  // The indoor building waits hidden until IndoorOpen shows it.
  in->SetActive(false);
  _activityBuild = out;
  _activityBuildIndoor = in;
  // Holds the children of the outdoor building, base included, so that SetTransparency can fade
  // the whole building.
  _uiImages.clear();
  for (const auto& child : out->Children()) _uiImages.emplace_back(child.get());
  buildsIndoorTransform.clear();
  for (const auto& child : in->Children()) buildsIndoorTransform.emplace_back(child.get());
  // Child 0 is the base and not a piece, hence the minus one. An outdoor building with 6 children
  // and an indoor one with 4 give 5 and 3 pieces, so activityAll_ is 8, records 1 to 5 are outdoor
  // and 6 to 8 indoor.
  _activityBuildNumber = static_cast<int>(_uiImages.size()) - 1;
  _activityBuildIndoorNumber = static_cast<int>(buildsIndoorTransform.size()) - 1;
  activityAll_ = _activityBuildNumber + _activityBuildIndoorNumber;
  // Saved before the hint can replace the base sprites; BackActivityTips puts them back from here.
  outdoorBaseSprite_ = SpriteOf(out->Child(0));
  indoorBaseSprite_ = SpriteOf(in->Child(0));
  engine::Log::Info("活动 " + std::to_string(activityLevelID) + " 室外部件 " + std::to_string(_activityBuildNumber) +
                    "，室内部件 " + std::to_string(_activityBuildIndoorNumber));

  isActivityTips.SetValueWithoutEvent(false);
  OnClick(btnActivityTips.Get(), [this] { isActivityTips.SetValue(!isActivityTips.Value()); },
          engine::ClickSound::None);
  const std::string outdoorLine = row->FitmentActivityBuildingLine;
  const std::string indoorLine = row->FitmentActivityIndoorBuildingLine;
  // The handler reads indoorSwitch when it runs, so one subscription serves both buildings. The
  // two outline names are captured by copy and do not depend on the row pointer.
  activityRegistrations_.Add(isActivityTips.Register([this, outdoorLine, indoorLine](bool on) {
    Node* building = indoorSwitch.Value() ? _activityBuildIndoor.Get() : _activityBuild.Get();
    if (!building) return;
    if (on)
      FitmentTips(*building, indoorSwitch.Value() ? indoorLine : outdoorLine);
    else
      BackActivityTips(*building);
  }));

  // A finished activity does not load its records: the title reads 8/8 for 8 pieces and the pieces
  // are shown through the finished flag. ActivityProgress is called by hand because nothing is
  // subscribed to the count here; it still makes the door usable.
  if (activity->FitmentActivityFinished.Value()) {
    engine::SetText(textActivityTitleName.Get(), row->FitmentActivityBuildingName + std::to_string(activityAll_) + "/" +
                                                     std::to_string(activityAll_));
    currentActivityBuildingNumber.SetValueWithoutEvent(activityAll_);
    SetActivityGenerator(false);
    ShowActivityPieces();
    ActivityProgress(activityAll_);
    return;
  }
  // The size passed counts one base besides the pieces, so 8 pieces pass 9. The set view likewise
  // passes its full child count, base included.
  m_FitmentDataSystem->GetFitmentActivityData(activityLevelID, activityAll_ + 1);
  m_FitmentDataSystem->SetCurrentFitmentActivityData(activityLevelID);
  ShowActivityPieces();
  const auto [all, placed] = m_FitmentDataSystem->GetFitmentActivityBuildingDataCount(activityLevelID);
  activity->FitmentActivityBuildingsNumber = all;
  // The count is set silently first, so the first call made by RegisterWithInitValue already
  // carries the real number of placed pieces.
  currentActivityBuildingNumber.SetValueWithoutEvent(placed);
  activityRegistrations_.Add(
      currentActivityBuildingNumber.RegisterWithInitValue([this](int placedNow) { ActivityProgress(placedNow); }));
  ImageActivityGeneratorInit();
}

// Redraws both buildings from the records alone, which makes it the way back from any temporary
// state such as the hint. It changes no record.
void FitmentPanel::ShowActivityPieces() {
  auto* activity = m_FitmentLevelDataSystem->Activity(currentFitmentID);
  const bool finished = activity && activity->FitmentActivityFinished.Value();
  const auto& pieces = m_FitmentDataSystem->CurrentFitmentActivityBuildingBindableData;
  // A piece without a record counts as not placed, and so does an Unlocked one, which lies loose
  // and is not yet in the building.
  auto placed = [&](int record) {
    if (finished) return true;
    auto it = pieces.find(record);
    return it != pieces.end() && it->second->BuildState.Value() == FitmentState::Finished;
  };
  if (Node* out = _activityBuild.Get()) {
    SetShown(out->Child(0), true);
    for (int k = 1; k <= _activityBuildNumber; ++k) SetShown(out->Child(static_cast<size_t>(k)), placed(k));
  }
  // The indoor base is always drawn; indoor child j is record N + j.
  if (Node* in = _activityBuildIndoor.Get()) {
    SetShown(in->Child(0), true);
    for (int j = 1; j <= _activityBuildIndoorNumber; ++j)
      SetShown(in->Child(static_cast<size_t>(j)), placed(_activityBuildNumber + j));
  }
}

// Looks at records 1 to N only; a missing record means not complete. With no outdoor pieces the
// loop does not run and the result is true.
bool FitmentPanel::OutdoorComplete() const {
  auto* activity = m_FitmentLevelDataSystem->Activity(currentFitmentID);
  if (activity && activity->FitmentActivityFinished.Value()) return true;
  const auto& pieces = m_FitmentDataSystem->CurrentFitmentActivityBuildingBindableData;
  for (int k = 1; k <= _activityBuildNumber; ++k) {
    auto it = pieces.find(k);
    if (it == pieces.end() || it->second->BuildState.Value() != FitmentState::Finished) return false;
  }
  return true;
}

// Runs when the placed count changes and once on opening. It updates the title, then decides
// between three states: inside, outside with pieces left, and outside complete with the door
// usable.
void FitmentPanel::ActivityProgress(int placed) {
  auto* activity = m_FitmentLevelDataSystem->Activity(currentFitmentID);
  const FitmentActivityConfig* row = Row(*m_FitmentLevelDataSystem, currentFitmentID);
  if (!activity || !row) return;
  engine::SetText(textActivityTitleName.Get(),
                  row->FitmentActivityBuildingName + std::to_string(placed) + "/" + std::to_string(activityAll_));
  // The unlocked count of a finished activity is left as it is.
  if (!activity->FitmentActivityFinished.Value()) activity->FitmentActivityBuildingsUnlocked.SetValue(placed);
  // Inside, the door plays no part: the generator stays open until the whole activity is finished.
  if (indoorSwitch.Value()) {
    SetActivityGenerator(!activity->FitmentActivityFinished.Value());
    return;
  }
  if (!OutdoorComplete()) {
    SetActivityGenerator(true);
    return;
  }
  // The outdoor building is complete: the door leads inside.
  SetActivityGenerator(false);
  Node* out = _activityBuild.Get();
  Node* door = out ? out->Child(static_cast<size_t>(row->FitmentActivityBuildingChangeNumber)) : nullptr;
  if (!door) return;
  SetSprite(door, row->FitmentActivityBuildingChangeAddress);
  // This can run again for the same door node, so a second Button is not added.
  if (!door->GetComponent<engine::Button>()) door->AddComponent<engine::Button>();
  OnClick(door, [this] { IndoorOpen(); }, engine::ClickSound::None);
}

// Listeners are removed first in both cases. A closed box therefore ignores clicks, and repeated
// calls with true do not stack up several handlers that would make several pieces per click.
void FitmentPanel::SetActivityGenerator(bool open) {
  Node* generator = btnActivityGeneratorBuilding.Get();
  if (auto* button = engine::ComponentIn<engine::Button>(generator)) button->onClick.RemoveAllListeners();
  SetSprite(generator, open ? "fitmentOpenBox" : "fitmentCloseBox");
  if (open) OnClick(generator, [this] { BtnActivityGeneratorClick(); }, engine::ClickSound::None);
}

void FitmentPanel::ImageActivityGeneratorInit() {
  isActivityTips.SetValue(false);
  // Pieces made and not placed come back; in each phase only its own.
  for (const auto& [record, piece] : m_FitmentDataSystem->CurrentFitmentActivityBuildingBindableData) {
    if (piece->BuildState.Value() != FitmentState::Unlocked) continue;
    // With 5 outdoor pieces, record 3 gives false and is made only outside, while record 7 gives
    // true and is made only inside.
    if ((record > _activityBuildNumber) == indoorSwitch.Value()) MakeActivityPiece(record, true);
  }
}

// Makes at most one piece per click: the first Locked record of the phase that is shown. When none
// is left the button still animates and nothing is made.
void FitmentPanel::BtnActivityGeneratorClick() {
  if (Node* button = btnActivityGeneratorBuilding.Get()) {
    auto press = engine::Tweens::NewSequence();
    press->Append(engine::Tweens::Scale(*button, pressScale, pressDuration));
    press->Append(engine::Tweens::Scale(*button, 1.0f, 0.1)->SetEase(engine::Ease::OutElastic));
  }
  const bool indoor = indoorSwitch.Value();
  // Records start at 1, so 0 can stand for no piece found.
  int made = 0;
  for (const auto& [record, piece] : m_FitmentDataSystem->CurrentFitmentActivityBuildingBindableData) {
    if (piece->BuildState.Value() != FitmentState::Locked) continue;
    // Outside only outdoor pieces are made, inside only indoor ones.
    if ((record > _activityBuildNumber) != indoor) continue;
    // The state changes before the node exists. If the player leaves without placing the piece,
    // ImageActivityGeneratorInit finds it Unlocked and makes it again.
    piece->BuildState.SetValue(FitmentState::Unlocked);
    made = record;
    break;
  }
  engine::Log::Info("活动生成部件 " + std::to_string(made));
  if (made != 0) MakeActivityPiece(made, false);
}

// Clones the building's own child as a loose, draggable piece. With 5 outdoor pieces, record 4 is
// outdoor child 4 and record 7 is indoor child 2.
void FitmentPanel::MakeActivityPiece(int record, bool reopened) {
  const bool indoor = record > _activityBuildNumber;
  Node* building = indoor ? _activityBuildIndoor.Get() : _activityBuild.Get();
  const int child = indoor ? record - _activityBuildNumber : record;
  Node* target = building ? building->Child(static_cast<size_t>(child)) : nullptr;
  if (!target || !imageActivityGenerator) return;
  Node* piece = target->Clone(imageActivityGenerator.Get());
  // The target is normally hidden until its piece is placed, so the clone is switched on
  // explicitly.
  piece->SetActive(true);
  piece->SetLocalPosition({0, 0});
  if (auto* image = piece->GetComponent<engine::Image>()) {
    image->raycastTarget = true;
    image->SetAlpha(1.0f);
  }
  auto& drag = piece->AddComponent<BuildImage>();
  // Id is the child index in its building and not the record number. The callback therefore
  // carries the record and the building side separately.
  drag.Id = child;
  drag.Callback = [this, indoor, record](Node& b) { ActivityCheckIsTrue(b, indoor, record); };
  // Picking a piece up ends the hint, so the placed pieces are visible again while the player
  // looks for the spot.
  drag.OnPickUp = [this] {
    if (isActivityTips.Value()) isActivityTips.SetValue(false);
  };
  piece->localRotationZ = -15.0f;
  engine::Tweens::Scale(*piece, 2.0f, reopened ? 0.5 : 0.25)->SetEase(engine::Ease::OutBounce);
}

// Decides what happens to a dropped piece. An accepted piece disappears and the building's own
// child is shown in its place.
void FitmentPanel::ActivityCheckIsTrue(Node& build, bool indoor, int record) {
  auto* drag = build.GetComponent<BuildImage>();
  Node* building = indoor ? _activityBuildIndoor.Get() : _activityBuild.Get();
  Node* target = drag && building ? building->Child(static_cast<size_t>(drag->Id)) : nullptr;
  auto& audio = engine::AudioService::Instance();
  // Refusing leaves the record Unlocked, so the piece stays loose and can be tried again; the
  // tween brings it back to its loose size of 2.
  auto refuse = [&] {
    audio.PlaySound("itemMove");
    engine::Tweens::Scale(build, 2.0f, 0.25)->SetEase(engine::Ease::OutBounce);
  };
  // A piece is placed only on its own building while that one is shown.
  if (!target || indoor != indoorSwitch.Value()) {
    refuse();
    return;
  }
  const engine::Vec2 t = target->WorldPosition();
  const engine::Vec2 p = build.WorldPosition();
  // Both axes must be closer than scope, and a distance equal to scope is refused. If scope were
  // 50, an offset of 30 and 60 would be refused and one of 49 and 49 accepted.
  if (std::fabs(t.x - p.x) >= static_cast<float>(scope) || std::fabs(t.y - p.y) >= static_cast<float>(scope)) {
    refuse();
    return;
  }
  audio.PlaySound("coinSound");
  target->SetActive(true);
  auto& pieces = m_FitmentDataSystem->CurrentFitmentActivityBuildingBindableData;
  // Must happen before the finish test and the new count below, since both depend on the records.
  if (auto it = pieces.find(record); it != pieces.end()) it->second->BuildState.SetValue(FitmentState::Finished);
  build.SetActive(false);
  build.Destroy();
  const bool finished = m_FitmentDataSystem->GetFitmentActivityFinished(currentFitmentID);
  // Runs before the count goes up, so the ActivityProgress call set off by that change sees the
  // state the win step leaves behind.
  if (finished) WinFitmentActivityInit();
  // The listener redraws the title and the generator. With 5 outdoor pieces, placing the last one
  // moves the count from 4 to 5, and OutdoorComplete then makes the door usable.
  currentActivityBuildingNumber.SetValue(currentActivityBuildingNumber.Value() + 1);
}

void FitmentPanel::IndoorOpen() {
  // The hint ends while indoorSwitch is still false, so its handler restores the outdoor building.
  // After the switch it would pick the indoor one and leave the outline outside.
  if (isActivityTips.Value()) isActivityTips.SetValue(false);
  SetShown(_activityBuildIndoor.Get(), true);
  SetTransparency(0.5f);
  // Set before the steps below because ImageActivityGeneratorInit picks its pieces by this value.
  indoorSwitch.SetValue(true);
  auto* activity = m_FitmentLevelDataSystem->Activity(currentFitmentID);
  SetActivityGenerator(activity && !activity->FitmentActivityFinished.Value());
  ShowActivityPieces();
  ImageActivityGeneratorInit();
}

void FitmentPanel::IndoorClose() {
  // As on opening, the hint ends before the switch changes, here so that the indoor base gets its
  // sprite back.
  if (isActivityTips.Value()) isActivityTips.SetValue(false);
  SetShown(_activityBuildIndoor.Get(), false);
  ResetTransparency();
  indoorSwitch.SetValue(false);
  // The door works only once the outdoor building is complete, so outside there is nothing left to
  // generate.
  SetActivityGenerator(false);
  // Indoor pieces stay made and come back when the door opens again.
  DestroyChildren(imageActivityGenerator);
}

// Leaves one level at a time: from inside to the outdoor view, and from there out of the activity
// view.
void FitmentPanel::ActivityBack() {
  if (indoorSwitch.Value()) {
    IndoorClose();
    return;
  }
  ClearFitmentActivityPlayPanel();
}

// Undoes FitmentTips, which replaced the base sprite and hid the pieces. The building is
// recognised by its address.
void FitmentPanel::BackActivityTips(Node& build) {
  const bool indoor = &build == _activityBuildIndoor.Get();
  // The base of our buildings is their drawing, not an outline holder: it
  // gets its own sprite back.
  SetSprite(build.Child(0), indoor ? indoorBaseSprite_ : outdoorBaseSprite_);
  ShowActivityPieces();
}

void FitmentPanel::SetTransparency(float alpha) {
  for (const auto& ref : _uiImages)
    if (auto* image = engine::ComponentIn<engine::Image>(ref.Get())) image->SetAlpha(alpha);
}

// Subscriptions go first, so no handler runs on nodes that are being destroyed. The switches are
// then reset without events for the same reason, and the next opening starts outside with the hint
// off.
void FitmentPanel::ClearFitmentActivityPlayPanel() {
  activityRegistrations_.UnRegisterAll();
  DestroyChildren(buildingActivityGenerator);
  DestroyChildren(imageActivityGenerator);
  // This parent also holds the building shown by the set completion panel.
  DestroyChildren(fitmentGenerator);
  _activityBuild = {};
  _activityBuildIndoor = {};
  _uiImages.clear();
  buildsIndoorTransform.clear();
  indoorSwitch.SetValueWithoutEvent(false);
  isActivityTips.SetValueWithoutEvent(false);
  SetShown(FitmentActivityPlayPanel.Get(), false);
}

}  // namespace stowlark
