/*
 * Keeps the goal strip in step with the highest item id reached in the small level. Each goal is a
 * clone of one example row, whose parts and tweens go into lists indexed like TargetNumber.
 * AttachTo fills the node and waits until it is active; OnFirstActivation then takes the systems
 * and registers TargetInit, which rebuilds the rows when needed and hands over to ShowReached.
 * ShowStill goes through BuildRows and ShowReached once, with no registration or tweens. Rows
 * start as dark silhouettes and are uncovered in goal order.
 */
#include "play/Target.h"

#include <algorithm>
#include <string>

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/Binder.h"
#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/platform/Language.h"

namespace stowlark {

namespace {

// The row's parts the strip drives.
struct RowParts {
  engine::Node* arrows = nullptr;
  engine::Node* picture = nullptr;
  engine::Node* number = nullptr;
  engine::Node* glow = nullptr;
};

// A goal row's parts, bound by name below the row (a copy of
// "targetExample", whose names the strip checks when it binds).
RowParts PartsOf(engine::Node& row) {
  engine::Widget<engine::Node> arrows, picture, number, glow;
  engine::Binder parts(&row, nullptr, [](const std::string& name) {
    engine::Log::Error("target: a goal row has no \"" + name + "\"");
  });
  parts(arrows, "arrows");
  parts(picture, "targetImage/targetSprite");
  parts(number, "targetImage/targetNumber");
  parts(glow, "targetFx");
  return {arrows.Get(), picture.Get(), number.Get(), glow.Get()};
}

// A row that lacks a part stores an empty reference in its list slot, which is skipped here.
void SetShown(const engine::NodeRef& node, bool shown) {
  if (node) node->SetActive(shown);
}

// Dark enough to read as "still to come", warm like the strip's frame.
constexpr engine::Color kUnrevealedShade{0.30f, 0.22f, 0.27f, 0.85f};

void Kill(const engine::TweenPtr& tween) {
  if (tween) tween->Kill();
}

}  // namespace

// The registered callback captures this strip, so it has to be dropped with it; the tweens loop
// endlessly and would not end by themselves.
target::~target() { KillAnimations(); registration_.UnRegister(); }

void target::AddParts(engine::Node& strip) {
  engine::Widget<engine::Node> made;
  engine::Binder existing(&strip);
  // The generator node stands for the whole layout: a strip that has one is taken as complete and
  // gets nothing added. Otherwise each Detach shortens the template's child list, so the loop ends
  // once all children have moved over.
  existing(made, "targetGenerator", engine::Need::Optional);
  if (made) return;
  if (auto parts = UIViewSystem::Instance().GetTemplate("TargetStrip")) {
    while (!parts->Children().empty()) strip.AddChild(parts->Children().front()->Detach());
  }
}

target& target::AttachTo(engine::Node& strip) {
  AddParts(strip);
  auto& component = strip.AddComponent<target>();
  component.FindParts();
  engine::NodeRef node = &strip;
  engine::Scheduler::Instance().WaitUntil(
      [node] { return node && node->ActiveInHierarchy(); },
      [node] {
        // The component is looked up again through the node reference instead of being captured,
        // since the strip may be gone by then. If OnFirstActivation was already called by hand,
        // this call does nothing.
        if (auto* t = node ? node->GetComponent<target>() : nullptr) t->OnFirstActivation();
      },
      node);
  return component;
}

void target::FindParts() {
  engine::Widget<engine::Node> example, generator;
  engine::Widget<engine::Text> title;
  engine::Binder parts(&GetNode(), nullptr, [](const std::string& name) {
    engine::Log::Error("target: the strip has no \"" + name + "\"");
  });
  parts(example, "targetExample");
  parts(generator, "targetGenerator");
  parts(title, "targetTitleText");
  targetExample = example.Ref();
  targetGenerator = generator.Ref();
  targetTitleText = title.Ref();
}

void target::OnFirstActivation() {
  if (activated_) return;
  activated_ = true;
  // A copied strip starts without its parts, so it finds those of its own node here.
  if (!targetGenerator) FindParts();
  TakeSystems();
  // Calls TargetInit at once, so the systems must be taken first. TargetNumber is still empty in
  // that call and no goal can count as unpassed, so the first rows are built only if the model's
  // refreshTarget is set.
  registration_ = m_StoragePlaySystem->CurrentMaxItemIDNumber.RegisterWithInitValue([this](int lv) { TargetInit(lv); });
}

void target::TakeSystems() {
  auto& architecture = Stowlark::Interface();
  m_StoragePlaySystem = &architecture.GetSystem<StoragePlaySystem>();
  m_LevelSystem = &architecture.GetSystem<LevelSystem>();
  m_PlayerData = &architecture.GetSystem<PlayerDataSystem>();
}

void target::ShowStill(engine::Node& strip, int lv) {
  AddParts(strip);
  auto& still = strip.AddComponent<target>();
  // Must be set before BuildRows, because AddRow reads it to leave out the tweens. BuildRows is
  // called directly since Rebuild would clear the model's refreshTarget.
  still.still_ = true;
  still.FindParts();
  still.TakeSystems();
  still.BuildRows();
  still.lastLv_ = lv;
  still.ShowReached(lv);
}

// The plural form is chosen by an unsigned count, so a negative number is raised to 0 first; a
// cast of -1 would wrap to a huge value.
std::string target::TitleText(int remaining) {
  return engine::Fmt(engine::TrN("再升<color=#D1FF77>{0}</color>级获得新手办", "再升<color=#D1FF77>{0}</color>级获得新手办",
                                 uint64_t(std::max(remaining, 0))),
                     {std::to_string(remaining)});
}

// Rows are rebuilt only on the model's request or when a goal passed earlier lies above `lv`
// again. With goals 5 and 8 and lastLv_ 6, a fall to 4 rebuilds (4 < 5 <= 6), while a fall to 5
// keeps the rows, as goal 5 is still reached.
void target::TargetInit(int lv) {
  if (!m_StoragePlaySystem) return;
  // The last goal reached: the strip comes to rest.
  if (!TargetNumber.empty() && lv == TargetNumber.back() && !m_StoragePlaySystem->refreshTarget) KillAnimations();

  // An undo below a passed goal: the strip starts over from the first goal
  // and is advanced again to `lv` below.
  const bool unpassed = std::any_of(TargetNumber.begin(), TargetNumber.end(),
                                    [this, lv](int goal) { return lv < goal && goal <= lastLv_; });
  if (m_StoragePlaySystem->refreshTarget || unpassed) Rebuild();
  lastLv_ = lv;
  ShowReached(lv);
}

// Replays every reached goal on each call, so a jump over several goals or a rebuilt strip catches
// up in one pass. With goals 5, 8, 11 and `lv` 8, index 0 uncovers goal 8, then index 1 turns that
// glow off and uncovers 11. Only 11 is above 8, so the title counts 1.
void target::ShowReached(int lv) {
  // Reached goals reveal the next one; only goals 1 to 4 can be revealed.
  for (size_t i = 0; i < TargetNumber.size(); ++i) {
    if (i <= 3 && lv >= TargetNumber[i] && i + 1 < TargetNumber.size()) {
      SetItemPicture(i + 1);
      SetShown(arrowsImages[i], true);
      SetShown(targetFxImages[i], false);
      SetShown(targetFxImages[i + 1], true);
      SetShown(m_targetNumberList[i + 1], true);
      Kill(scaleTweenList[i]);
      if (scaleTweenList[i + 1]) scaleTweenList[i + 1]->Play();
    }
  }

  const auto remaining = std::count_if(TargetNumber.begin(), TargetNumber.end(), [lv](int goal) { return goal > lv; });
  if (auto* title = targetTitleText ? targetTitleText->GetComponent<engine::Text>() : nullptr)
    title->text = TitleText(static_cast<int>(remaining));
}

void target::Rebuild() {
  m_StoragePlaySystem->refreshTarget = false;
  BuildRows();
}

void target::BuildRows() {
  if (targetGenerator && targetGenerator->ChildCount() > 0) ClearRows();
  TargetNumber = m_StoragePlaySystem->GetTargetNumber();
  for (size_t i = 0; i < TargetNumber.size(); ++i) AddRow(i);
  // A small level without goals has no first goal to show.
  if (!TargetNumber.empty()) Reveal(0);
}

void target::ClearRows() {
  TargetNumber.clear();
  for (auto& row : targetGenerator->Children()) {
    // Hidden at once so the strip's grid no longer places them.
    row->SetActive(false);
    row->Destroy();
  }
  targetImages.clear();
  targetFxImages.clear();
  arrowsImages.clear();
  m_targetNumberList.clear();
  // Must run before the two tween lists are cleared: it reaches the tweens through them.
  KillAnimations();
  scaleTweenList.clear();
  m_Tweenerslist.clear();
}

void target::KillAnimations() {
  for (size_t i = 0; i < m_Tweenerslist.size(); ++i) {
    Kill(m_Tweenerslist[i]);
    if (i < scaleTweenList.size()) Kill(scaleTweenList[i]);
  }
}

void target::AddRow(size_t i) {
  if (!targetExample || !targetGenerator) return;
  engine::Node* row = targetExample->Clone(targetGenerator.Get());
  const RowParts parts = PartsOf(*row);
  const auto& kinds = m_StoragePlaySystem->CurrentStorageItemConfigs;
  const int k = m_StoragePlaySystem->GetCurrentIDIndex(TargetNumber[i]);

  // SetItemPicture finds the image through this list, so the part has to be added first.
  targetImages.push_back(parts.picture);
  SetItemPicture(i);

  engine::TweenPtr spin;
  if (parts.glow && !still_) {
    // A full turn ends at the angle it began with, so at linear speed the restart shows no jump.
    spin = engine::Tweens::RotateZ(*parts.glow, 360.0f, 2.0, engine::RotateMode::FastBeyond360)
               ->SetEase(engine::Ease::Linear)
               ->SetLoops(-1, engine::LoopType::Restart);
  }
  // Added even when null, as with the pulse below, so that both tween lists keep one entry per
  // goal and the indices stay aligned.
  m_Tweenerslist.push_back(spin);

  if (parts.number) {
    if (auto* text = parts.number->GetComponent<engine::Text>()) {
      text->text = k < static_cast<int>(kinds.size()) ? std::to_string(kinds[static_cast<size_t>(k)].ItemID) : "";
      // The last goal takes colour 1 whatever its kind; the others take their zero-based kind
      // index plus one, so k = 4 gives colour 5. The outline follows the kind for every goal.
      text->color = UIViewSystem::GetIDColor(i + 1 == TargetNumber.size() ? 1 : k + 1);
    }
    if (auto* outline = parts.number->GetComponent<engine::Text2DOutline>())
      outline->color = UIViewSystem::GetIDOutLineColor(k + 1);
  }
  m_targetNumberList.push_back(parts.number);
  targetFxImages.push_back(parts.glow);
  arrowsImages.push_back(parts.arrows);

  engine::TweenPtr pulse;
  if (parts.picture && !still_) {
    pulse = engine::Tweens::Scale(*parts.picture, 0.27f, duration)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                ->SetAutoKill(false);
    // Waits until the goal is uncovered; Reveal or ShowReached then starts it with Play.
    pulse->Pause();
  }
  scaleTweenList.push_back(pulse);

  // Not yet revealed: the goal shows as its item's dark silhouette.
  SetShown(parts.number, false);
  // Has to come after SetItemPicture above, which switches the silhouette off and sets the colour
  // to white.
  if (auto* image = parts.picture ? parts.picture->GetComponent<engine::Image>() : nullptr) {
    image->silhouette = true;
    image->color = kUnrevealedShade;
  }
  SetShown(parts.arrows, false);
  SetShown(parts.glow, false);
  row->SetActive(true);
}

void target::Reveal(size_t i) {
  SetItemPicture(i);
  SetShown(targetFxImages[i], true);
  SetShown(m_targetNumberList[i], true);
  SetShown(targetImages[i], true);
  if (scaleTweenList[i]) scaleTweenList[i]->Play();
}

// Also uncovers the goal, since it ends the silhouette and the dark shade along with setting the
// sprite.
void target::SetItemPicture(size_t i) {
  if (i >= targetImages.size() || !targetImages[i]) return;
  auto* image = targetImages[i]->GetComponent<engine::Image>();
  if (!image) return;
  const auto& kinds = m_StoragePlaySystem->CurrentStorageItemConfigs;
  const int k = m_StoragePlaySystem->GetCurrentIDIndex(TargetNumber[i]);
  const std::string picture = k < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(k)].ItemImgAddress : "";
  UIViewSystem::Instance().SetSprite(*image, picture);
  image->silhouette = false;
  image->color = engine::Color::White();
}

}  // namespace stowlark
