// The set building view of the decoration screen: a set's building with its
// placed pieces, the generator that spends a fragment on the next piece,
// the loose pieces dragged onto their places, the outline hint, the star of
// a placed piece and the completion panel.
#include <cmath>
#include <memory>
#include <string>

#include "core/BadgeCount.h"
#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "decoration/BuildImage.h"
#include "decoration/FitmentPanel.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Node.h"
#include "engine/ui/WidgetAccess.h"
#include "decoration/NodeViews.h"
#include "play/UIViewSystem.h"

namespace stowlark {
namespace {

using decoration::SetShown;
using decoration::SetSprite;
using decoration::DestroyChildren;

using engine::Node;

}  // namespace

bool FitmentPanel::IsBuildingViewShown() const { return FitmentPlayPanel && FitmentPlayPanel->ActiveSelf(); }

std::vector<Node*> FitmentPanel::LoosePieces() const {
  std::vector<Node*> out;
  if (!imageGenerator) return out;
  for (const auto& child : imageGenerator->Children())
    if (!child->IsDestroyQueued() && child->GetComponent<BuildImage>()) out.push_back(child.get());
  return out;
}

// Opens one set. A finished set is shown as its template stands, with the generator closed;
// another set gets its records, its subscriptions and its loose pieces. An unknown id returns
// before the current view is cleared.
void FitmentPanel::FitmentPlayPanelInit(int FitmentID) {
  auto* set = m_FitmentLevelDataSystem->Set(FitmentID);
  if (!set || !viewBuildingGenerator) return;
  // A view opened again starts clean (its last pieces and subscriptions go).
  ClearFitmentPlayPanel();
  SetShown(FitmentPlayPanel.Get(), true);
  OnClick(btnfitmentPlayBack.Get(), [this] {
    RefreshFitmentLevelPanel();
    ClearFitmentPlayPanel();
  });
  currentFitmentID = FitmentID;
  const std::string name = set->FitmentBuildingName;
  auto made = UIViewSystem::Instance().GetTemplate(set->FitmentBuildingAddress);
  // Without a building _build stays empty, so the hint and the piece methods have nothing to work
  // on. The back button is already wired by then.
  if (!made) {
    engine::Log::Error("套装 " + std::to_string(FitmentID) + " 的建筑 " + set->FitmentBuildingAddress + " 不存在");
    return;
  }
  Node* building = viewBuildingGenerator->AddChild(std::move(made));
  building->SetLocalPosition({0, 0});
  _build = building;
  // Kept so that BackTips can undo the outline sprite that FitmentTips puts on the base.
  auto* base = engine::ComponentIn<engine::Image>(building->Child(0));
  baseSprite_ = base ? base->sprite : std::string();

  if (set->FitmentLevelLocked.Value() == FitmentLevelState::Finished) {
    // Child 0 is the base, so a building with 6 children reads 5/5.
    MaxCount = static_cast<int>(building->ChildCount()) - 1;
    engine::SetText(textTitleName.Get(), name + std::to_string(MaxCount) + "/" + std::to_string(MaxCount));
    // Removes the handler left by a set opened before, so a click on the closed box does nothing.
    if (auto* button = engine::ComponentIn<engine::Button>(btnGeneratorBuilding.Get())) button->onClick.RemoveAllListeners();
    SetSprite(btnGeneratorBuilding.Get(), "fitmentCloseBox");
    SetShown(generatorBuildingNumber.Get(), false);
    SetShown(btnfitmentSmallSure.Get(), false);
  } else {
    // SetGenerator runs at once and again on each change of the fragments, including the spending
    // in GetSelectedBuildings. That is how the box closes itself when the last fragment goes.
    viewRegistrations_.Add(m_PlayerDataSystem->Price(PlayerType::Decoration).RegisterWithInitValue([this](int c) {
      SetGenerator(c);
    }));
    // Records are made on the first view of a set that has none.
    m_FitmentDataSystem->GetFitmentData(FitmentID, static_cast<int>(building->ChildCount()));
    m_FitmentDataSystem->SetCurrentFitmentData(FitmentID);
    const auto [all, placed] = m_FitmentDataSystem->GetFitmentDataCount(FitmentID);
    // Set before the title subscription below, whose first call already reads MaxCount. The name
    // is captured by copy, while MaxCount is read when the handler runs.
    MaxCount = all;
    currentcount.SetValueWithoutEvent(placed);
    viewRegistrations_.Add(currentcount.RegisterWithInitValue([this, name](int count) {
      engine::SetText(textTitleName.Get(), name + std::to_string(count) + "/" + std::to_string(MaxCount));
    }));
    // Needs the records made current above. The loose pieces follow, cloned from the same
    // building.
    MakeViewBuilding();
    ImageGeneratorInit();
  }
  OnClick(btnfitmentTips.Get(), [this] { IsTips.SetValue(!IsTips.Value()); });
  const std::string line = set->FitmentBuildingLine;
  // Changing IsTips does the work, whether a click, a picked up piece or a reopened view changes
  // it. The outline name is copied into the handler.
  viewRegistrations_.Add(IsTips.Register([this, line](bool on) {
    if (!on) {
      BackTips();
    } else if (_build) {
      FitmentTips(*_build, line);
    }
  }));
}

// Switches the generator between two modes. With no fragments the box is closed and a click opens
// SelectObtainDTPanel; with at least one, a click spends a fragment on the next piece and the
// badge shows how many are left.
void FitmentPanel::SetGenerator(int fragments) {
  if (fragments <= 0) {
    OnClick(btnGeneratorBuilding.Get(), [this] { SetShown(SelectObtainDTPanel.Get(), true); }, engine::ClickSound::None);
    SetSprite(btnGeneratorBuilding.Get(), "fitmentCloseBox");
    SetShown(btnfitmentSmallSure.Get(), true);
    SetShown(generatorBuildingNumber.Get(), false);
    return;
  }
  SetShown(btnfitmentSmallSure.Get(), false);
  OnClick(btnGeneratorBuilding.Get(), [this] {
    GeneratorBuildingsAnimation();
    GenerateBuildings();
  });
  SetSprite(btnGeneratorBuilding.Get(), "fitmentOpenBox");
  engine::SetInteractable(btnGeneratorBuilding.Get(), true);
  SetShown(generatorBuildingNumber.Get(), true);
  engine::SetText(textGeneratorBuildingNumber.Get(), BadgeCount(fragments));
}

// Child k of the building is record k, and the loop starts at 1 because the base has no record. A
// piece whose record is missing or not Finished is hidden.
void FitmentPanel::MakeViewBuilding() {
  Node* building = _build.Get();
  if (!building) return;
  const auto& pieces = m_FitmentDataSystem->CurrentFitmentDataBindable;
  for (size_t k = 1; k < building->ChildCount(); ++k) {
    auto it = pieces.find(static_cast<int>(k));
    SetShown(building->Child(k), it != pieces.end() && it->second->State.Value() == FitmentState::Finished);
  }
}

void FitmentPanel::ImageGeneratorInit() {
  IsTips.SetValue(false);
  // Pieces paid for and not placed come back, free.
  for (const auto& [buildID, piece] : m_FitmentDataSystem->CurrentFitmentDataBindable)
    if (piece->State.Value() == FitmentState::Unlocked) GenerateFitment(buildID);
}

void FitmentPanel::GeneratorBuildingsAnimation() {
  Node* button = btnGeneratorBuilding.Get();
  if (!button) return;
  auto press = engine::Tweens::NewSequence();
  press->Append(engine::Tweens::Scale(*button, pressScale, pressDuration));
  press->Append(engine::Tweens::Scale(*button, 1.0f, 0.1)->SetEase(engine::Ease::OutElastic));
}

void FitmentPanel::GenerateBuildings() {
  const int buildID = GetSelectedBuildings();
  // 0 means that no Locked piece was left, in which case no fragment was spent either.
  if (buildID != 0) GenerateFitment(buildID);
}

// Both picks and pays for the next piece. With 1 fragment and record 3 the first Locked one,
// record 3 becomes Unlocked, the fragments drop to 0, SetGenerator closes the box and 3 is
// returned.
int FitmentPanel::GetSelectedBuildings() {
  for (const auto& [buildID, piece] : m_FitmentDataSystem->CurrentFitmentDataBindable) {
    if (piece->State.Value() != FitmentState::Locked) continue;
    // The piece is saved as paid before the fragment goes: a kill between
    // the two writes never costs the player a fragment.
    piece->State.SetValue(FitmentState::Unlocked);
    auto& fragments = m_PlayerDataSystem->Price(PlayerType::Decoration);
    fragments.SetValue(fragments.Value() - 1);
    return buildID;
  }
  return 0;
}

// Makes the loose copy of a piece that is already Unlocked. BuildID serves as both record number
// and child index, since a set has one building.
void FitmentPanel::GenerateFitment(int BuildID) {
  Node* building = _build.Get();
  Node* target = building ? building->Child(static_cast<size_t>(BuildID)) : nullptr;
  if (!target || !imageGenerator) return;
  Node* piece = target->Clone(imageGenerator.Get());
  // The target is hidden while its piece is not placed, so the clone has to be switched on.
  piece->SetActive(true);
  piece->SetLocalPosition({0, 0});
  auto& drag = piece->AddComponent<BuildImage>();
  drag.Id = BuildID;
  drag.Callback = [this](Node& build) { CheckIsTrue(build); };
  // Ends the hint as soon as a piece is picked up, which shows the placed pieces again.
  drag.OnPickUp = [this] {
    if (IsTips.Value()) IsTips.SetValue(false);
  };
  piece->localRotationZ = -15.0f;
  engine::Tweens::Scale(*piece, 2.0f, 0.5)->SetEase(engine::Ease::OutBounce);
  if (auto* image = piece->GetComponent<engine::Image>()) {
    // The outline material is given to the clone, so the building's own child is drawn without it
    // once the piece is placed.
    auto outline = std::make_shared<engine::Material>("ART/Shader/UnlitOutline");
    outline->SetColor("_OutlineColor", engine::Color{1, 1, 1, 1});
    outline->SetFloat("_OutlineWidth", 2.0f);
    image->material = outline;
  }
  // Room for the outline without growing the sprite.
  const engine::Vec2 old = piece->Size();
  // A node of 96 by 46 becomes 100 by 50 with scales of 0.96 and 0.92, which again covers 96 by
  // 46.
  piece->SetSize({old.x + 4, old.y + 4});
  piece->localScale = {old.x / (old.x + 4), old.y / (old.y + 4)};
}

// Accepts a dropped piece when it is closer than scope to its place on both axes. Otherwise it
// goes back to its loose size and its record stays Unlocked, so it can be tried again or returns
// with the next opening.
void FitmentPanel::CheckIsTrue(Node& build) {
  auto* drag = build.GetComponent<BuildImage>();
  Node* building = _build.Get();
  Node* target = drag && building ? building->Child(static_cast<size_t>(drag->Id)) : nullptr;
  if (!target) return;
  const engine::Vec2 t = target->WorldPosition();
  const engine::Vec2 p = build.WorldPosition();
  auto& audio = engine::AudioService::Instance();
  if (std::fabs(t.x - p.x) < static_cast<float>(scope) && std::fabs(t.y - p.y) < static_cast<float>(scope)) {
    audio.PlaySound("coinSound");
    target->SetActive(true);
    auto& pieces = m_FitmentDataSystem->CurrentFitmentDataBindable;
    // Saved before the count rises and the star starts, because the end of the star asks whether
    // the whole set is finished. The Id is read here while the dragged node is still intact.
    if (auto it = pieces.find(drag->Id); it != pieces.end()) it->second->State.SetValue(FitmentState::Finished);
    // Hidden at once, as a node may remain among the children while its destruction is queued.
    build.SetActive(false);
    build.Destroy();
    currentcount.SetValue(currentcount.Value() + 1);
    PlayStar(*target);
    return;
  }
  audio.PlaySound("itemMove");
  engine::Tweens::Scale(build, 2.0f, 0.25)->SetEase(engine::Ease::OutBounce);
}

// Plays the star over a placed piece and, when it ends, checks whether the set is complete. One
// star node serves all the pieces, so a new star cuts off the one still playing.
void FitmentPanel::PlayStar(Node& target) {
  Node* star = finishStar.Get();
  if (!star) return;
  // Nothing is lost when a star is cut off: the new sequence makes the same completion check at
  // its end.
  if (starSequence_) starSequence_->Kill();
  auto* image = star->GetComponent<engine::Image>();
  star->SetActive(true);
  star->SetAsLastSibling();
  star->SetWorldPosition(target.WorldPosition());
  // A killed sequence can leave the star at any size and alpha, so both are reset before the new
  // one starts.
  star->localScale = {1, 1};
  if (image) image->SetAlpha(0);
  // Read after the star has moved to the piece, so the bounce is relative to its new place. With y
  // at 40 and bounceHeight at 30, the star rises to 70, falls to 40 and fades while drifting to
  // 50.
  const float y = star->LocalPosition().y;
  auto seq = engine::Tweens::NewSequence();
  seq->SetTarget(star);
  if (image) seq->Append(engine::Tweens::Fade(*image, 1.0f, appearDuration));
  seq->Join(engine::Tweens::Scale(*star, 1.3f, appearDuration));
  seq->Append(engine::Tweens::LocalMoveY(*star, y + bounceHeight, bounceDuration * 0.4)->SetEase(engine::Ease::OutQuad));
  seq->Append(engine::Tweens::LocalMoveY(*star, y, bounceDuration * 0.6)->SetEase(engine::Ease::InQuad));
  seq->Join(engine::Tweens::Scale(*star, 1.0f, bounceDuration));
  seq->Append(engine::Tweens::LocalMoveY(*star, y + 10, disappearDuration));
  if (image) seq->Join(engine::Tweens::Fade(*image, 0.0f, disappearDuration));
  // The callback holds a reference it can test instead of a bare pointer, in case the star node is
  // gone when the sequence ends.
  engine::NodeRef starRef(star);
  seq->OnComplete([this, starRef] {
    if (Node* s = starRef.Get()) s->SetActive(false);
    // Asked only now, so the completion panel opens after the last star has been seen.
    if (m_FitmentDataSystem->GetFitmentFinished(currentFitmentID)) WinFitmentInit();
  });
  starSequence_ = seq;
}

// Serves both the set view and the activity view. It puts the outline on the base and hides the
// pieces without touching a record, so the matching back method can rebuild the view from the
// records.
void FitmentPanel::FitmentTips(Node& building, const std::string& sprite) {
  if (building.ChildCount() == 0) return;
  Node* base = building.Child(0);
  SetSprite(base, sprite);
  SetShown(base, true);
  for (size_t k = 1; k < building.ChildCount(); ++k) SetShown(building.Child(k), false);
}

void FitmentPanel::BackTips() {
  Node* building = _build.Get();
  if (!building || building->ChildCount() == 0) return;
  SetSprite(building->Child(0), baseSprite_);
  SetShown(building->Child(0), true);
  auto* set = m_FitmentLevelDataSystem->Set(currentFitmentID);
  // With no records MakeViewBuilding would hide every piece, so a finished set without them has
  // its pieces shown directly.
  if (set && set->FitmentLevelLocked.Value() == FitmentLevelState::Finished &&
      m_FitmentDataSystem->GetFitmentDataCount(currentFitmentID).first == 0) {
    for (size_t k = 1; k < building->ChildCount(); ++k) SetShown(building->Child(k), true);
    return;
  }
  MakeViewBuilding();
}

// Ends the subscriptions before the nodes they act on. Called on opening as well as on leaving, so
// it must work on a view that is already empty.
void FitmentPanel::ClearFitmentPlayPanel() {
  viewRegistrations_.UnRegisterAll();
  // A star still flying belongs to the view: it must not open the
  // completion panel on a cleared view. The cell's treasure box stays the
  // way to the reward.
  if (starSequence_) starSequence_->Kill();
  starSequence_.reset();
  SetShown(finishStar.Get(), false);
  DestroyChildren(viewBuildingGenerator);
  DestroyChildren(imageGenerator);
  DestroyChildren(fitmentGenerator);
  _build = {};
  // Reset without an event, as there is no building left to restore.
  IsTips.SetValueWithoutEvent(false);
}

// Shows a half size copy of the finished building. A click on the dark background only hides this
// panel, while the back button also refreshes the level panel and clears the view.
void FitmentPanel::WinFitmentInit() {
  OnClick(FitmentWinDarkBG.Get(), [this] { SetShown(FitmentWinPanel.Get(), false); }, engine::ClickSound::None);
  SetShown(FitmentWinPanel.Get(), true);
  auto* set = m_FitmentLevelDataSystem->Set(currentFitmentID);
  if (set && fitmentGenerator) {
    // Clears an earlier copy, so showing the panel twice does not leave two buildings in it.
    DestroyChildren(fitmentGenerator);
    if (auto made = UIViewSystem::Instance().GetTemplate(set->FitmentBuildingAddress)) {
      Node* building = fitmentGenerator->AddChild(std::move(made));
      building->SetLocalPosition({0, 0});
      building->localScale = {0.5f, 0.5f};
      // From here _build refers to this copy and no longer to the building under
      // viewBuildingGenerator.
      _build = building;
    }
  }
  OnClick(btnFitmentWinBack.Get(), [this] {
    RefreshFitmentLevelPanel();
    ClearFitmentPlayPanel();
  });
  OnClick(btnFitmentWinGetAward.Get(), [this] { FitmentAwardGet(currentFitmentID); });
}

}  // namespace stowlark
