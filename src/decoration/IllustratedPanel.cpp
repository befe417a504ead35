/*
 * Runs the album as two pages of one panel. ShowCards gathers the cleared levels into cleared_ and
 * builds the grid; ShowDetails then lays the same list out as a strip, so one index serves
 * cleared_, stripCards_ and selected_. Within the details, ShowLevel fills in the character and
 * scrolls the strip, while showsBoxes_ says whether the character or its mystery boxes are on
 * view. The close button is given a new action at each page change.
 */
#include "decoration/IllustratedPanel.h"

#include <algorithm>

#include "core/LevelSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Language.h"
#include "engine/ui/Node.h"
#include "engine/ui/Translation.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/ui/Translation.h"

namespace stowlark {

namespace {

// The gap counts both in the strip's width and in StripPosition, so the two stay in step.
constexpr float kStripSpacing = 10.0f;
constexpr double kTipSeconds = 1.5;

void Paint(engine::Image& image, const std::string& sprite) { UIViewSystem::Instance().SetSprite(image, sprite); }

}  // namespace

// Between the ends this comes to index / (count - 1). For index 2 of 5 cards with a width of 100,
// span is 40 + 300 = 340, and 110 * 2 / 440 gives 0.5. The early returns cover an empty strip, a
// single card and indexes beyond either end.
float IllustratedPanel::StripPosition(int index, int count, float childWidth) {
  if (index <= 0 || count <= 1) return 0.0f;
  if (index >= count - 1) return 1.0f;
  float span = kStripSpacing * static_cast<float>(count - 1);
  if (count - 1 >= 2) span += childWidth * static_cast<float>(count - 2);
  return (childWidth + kStripSpacing) * static_cast<float>(index) / (childWidth + span);
}

void IllustratedPanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  levels_ = &arch.GetSystem<LevelSystem>();
  play_ = &arch.GetSystem<StoragePlaySystem>();
  Bind(close_, "btnClose");
  Bind(cardsPage_, "IllustratedNormalPanel");
  Bind(grid_, "CharacterGeneratorContent");
  Bind(detailsPage_, "IllustratedDetailsPanel");
  Bind(introduction_, "textIntroduce");
  Bind(lockedTip_, "lockedTip");
  Bind(lockedTipText_, "lockedTipText");
  Bind(stripScroll_, "detailScrollRect");
  Bind(strip_, "detailCharacterGeneratorContent");
  Bind(card_, "characterExample");
  // The large picture, not the card template's "character".
  BindRow(info_, "characterInfo");
  // Only the box pictures: the container's own image is no box.
  Bind(boxes_, "mysteryBoxShow");
  OnClick(info_.boxButton, [this] {
    if (showsBoxes_)
      ShowDetails(cleared_.at(selected_));
    else
      ShowBoxes(cleared_.at(selected_));
  });
}

void IllustratedPanel::OnOpen(engine::PanelData*) {
  info_.idle->Play("characterIllustratedIdle");
  ShowCards();
}

bool IllustratedPanel::OnBack() {
  if (detailsPage_.IsShown()) {
    LeaveDetails();
  } else {
    Close();
  }
  return true;
}

void IllustratedPanel::ShowCards() {
  cardsPage_.SetShown(true);
  detailsPage_.SetShown(false);
  OnClick(close_, [this] { Close(); });
  cleared_.clear();
  // Despite its name, LevelLocked is true for a cleared level.
  for (auto& [id, level] : levels_->LevelDataBindable)
    if (level->LevelLocked.Value()) cleared_.push_back(level->LevelConfig);
  // Each opening builds the grid anew, so the cards of the last one must go first.
  grid_->DestroyAllChildren();
  for (auto& [id, level] : levels_->LevelDataBindable) {
    CharacterCardRow card = card_.Make(*grid_);
    Paint(*card.picture, level->LevelConfig.CharacterImageAddress);
    if (!level->LevelLocked.Value()) {
      // Not cleared yet: a black silhouette without a name.
      card.picture->color = {0, 0, 0, 1};
      card.name->text = "???";
      OnClick(card.tap, [this, id = level->LevelConfig.LevelID] { ShowLockedTip(id); });
      continue;
    }
    card.picture->color = {1, 1, 1, 1};
    engine::SetTranslatedText(*card.name, level->LevelConfig.LevelName);
    // The handler keeps its own copy of the level's config.
    OnClick(card.tap, [this, config = level->LevelConfig] { ShowDetails(config); });
  }
}

void IllustratedPanel::ShowLockedTip(int levelID) {
  engine::SetTextSource(&lockedTipText_.GetNode(),
                        [levelID] { return engine::Fmt(engine::Tr("通关第{0}关解锁"), {std::to_string(levelID)}); });
  lockedTip_.SetShown(true);
  // A tap on another locked card starts the tip's time again.
  ++tipShows_;
  // Each timer hides the tip only if no later tap came. With taps at 0 and 1 second, the timer at
  // 1.5 finds a newer count and does nothing; the one at 2.5 hides the tip.
  Later(kTipSeconds, [this, shown = tipShows_] {
    if (shown == tipShows_) lockedTip_.SetShown(false);
  });
}

void IllustratedPanel::ShowDetails(const LevelConfig& level) {
  detailsPage_.SetShown(true);
  cardsPage_.SetShown(false);
  info_.boxes.SetShown(false);
  info_.character.SetShown(true);
  Paint(*info_.showCase, "showCaseFrame");
  info_.front.SetShown(false);
  showsBoxes_ = false;
  for (size_t i = 0; i < cleared_.size(); ++i) {
    // Strip cards are kept between visits and made only when the list outgrows them; the others
    // are repainted.
    if (i == stripCards_.size()) stripCards_.push_back(card_.Make(*strip_));
    const CharacterCardRow& card = stripCards_[i];
    const LevelConfig& shown = cleared_[i];
    Paint(*card.picture, shown.CharacterImageAddress);
    card.picture->color = {1, 1, 1, 1};
    engine::SetTranslatedText(*card.name, shown.LevelName);
    Paint(*card.frame, shown.LevelID == level.LevelID ? "selectFrame" : "normalFrame");
    if (shown.LevelID == level.LevelID) selected_ = i;
    OnClick(card.tap, [this, i] { Select(i); });
  }
  // The content spans its children so that the normalised positions line
  // up with them.
  const float w = stripCards_.empty() ? 0.0f : stripCards_.front().root->Size().x;
  const auto n = static_cast<float>(stripCards_.size());
  // Five cards of width 100 give 5 * 100 + 10 * 4 = 540; an empty strip gives 0.
  strip_->sizeDelta.x = n * w + kStripSpacing * std::max(0.0f, n - 1);
  Paint(*info_.boxButtonPicture, level.MysteryBoxAddress);
  engine::SetTranslatedText(*info_.boxButtonText, "盲盒");
  // Must follow the strip's filling and sizing, since scrolling reads the number and width of its
  // cards.
  ShowLevel(level);
  OnClick(close_, [this] { LeaveDetails(); });
}

void IllustratedPanel::LeaveDetails() {
  detailsPage_.SetShown(false);
  cardsPage_.SetShown(true);
  OnClick(close_, [this] { Close(); });
}

void IllustratedPanel::Select(size_t index) {
  if (index >= cleared_.size() || index >= stripCards_.size()) return;
  ShowLevel(cleared_[index]);
  // The old frame is reset before the new one is marked, so a tap on the card already selected
  // leaves it marked.
  Paint(*stripCards_.at(selected_).frame, "normalFrame");
  Paint(*stripCards_[index].frame, "selectFrame");
  selected_ = index;
  // When the boxes are on view they must change to the new level too.
  if (showsBoxes_) FillBoxes(cleared_[index]);
}

void IllustratedPanel::ShowLevel(const LevelConfig& level) {
  engine::SetTranslatedText(*info_.name, level.LevelName);
  Paint(*info_.character, level.CharacterImageAddress);
  engine::SetTranslatedText(*introduction_, level.CharacterIntroduce);
  ScrollTo(level.LevelID - 1);
}

void IllustratedPanel::ScrollTo(int index) {
  const int n = static_cast<int>(stripCards_.size());
  const float w = n ? stripCards_.front().root->Size().x : 0.0f;
  stripScroll_->SetHorizontalNormalizedPosition(StripPosition(index, n, w));
}

void IllustratedPanel::ShowBoxes(const LevelConfig& level) {
  info_.boxes.SetShown(true);
  info_.character.SetShown(false);
  showsBoxes_ = true;
  Paint(*info_.showCase, "showCaseFrame2");
  info_.front.SetShown(true);
  // The button now offers the way back to the character.
  Paint(*info_.boxButtonPicture, "characterBack");
  engine::SetTranslatedText(*info_.boxButtonText, "角色");
  FillBoxes(level);
}

void IllustratedPanel::FillBoxes(const LevelConfig& level) {
  const auto configs = play_->GetLevelConfig(level.LevelID);
  // More small levels than pictures: the pictures there are.
  const size_t count = std::min(configs.size(), boxes_.Size());
  for (size_t i = 0; i < count; ++i) Paint(*boxes_[i].picture, configs[i].ItemMaxAddress);
}

}  // namespace stowlark
