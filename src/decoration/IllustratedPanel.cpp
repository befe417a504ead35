#include "decoration/IllustratedPanel.h"

#include <algorithm>

#include "core/LevelSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetAccess.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

namespace {

constexpr float kStripSpacing = 10.0f;

engine::Image* ImageOf(engine::Node* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

void SetSprite(engine::Node* node, const std::string& sprite) {
  if (auto* image = ImageOf(node)) UIViewSystem::Instance().SetSprite(*image, sprite);
}

void SetShown(const engine::NodeRef& node, bool shown) {
  if (node) node->SetActive(shown);
}

void ClearClicks(engine::Node* node) {
  if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->onClick.RemoveAllListeners();
}

}  // namespace

float IllustratedPanel::StripPosition(int index, int count, float childWidth) {
  if (index <= 0 || count <= 1) return 0.0f;
  if (index >= count - 1) return 1.0f;
  float span = kStripSpacing * static_cast<float>(count - 1);
  if (count - 1 >= 2) span += childWidth * static_cast<float>(count - 2);
  return (childWidth + kStripSpacing) * static_cast<float>(index) / (childWidth + span);
}

void IllustratedPanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  levelSystem = &arch.GetSystem<LevelSystem>();
  storagePlaySystem = &arch.GetSystem<StoragePlaySystem>();
  Bind(btnClose, "btnClose");
  Bind(characterExample, "characterExample");
  Bind(IllustratedNormalPanel, "IllustratedNormalPanel");
  Bind(CharacterGeneratorContent, "CharacterGeneratorContent");
  Bind(IllustratedDetailsPanel, "IllustratedDetailsPanel");
  Bind(textIntroduce, "textIntroduce");
  Bind(detailScrollRect, "detailScrollRect");
  Bind(detailCharacterGeneratorContent, "detailCharacterGeneratorContent");
  Bind(characterInfo, "characterInfo");
  Bind(showCaseFrame, "showCaseFrame");
  Bind(nameText, "nameText");
  Bind(btnMysteryBox, "btnMysteryBox");
  Bind(btnMysteryBoxText, "btnMysteryBoxText");
  Bind(mysteryBoxShow, "mysteryBoxShow");
  Bind(front, "front");
  // The large picture, not the card template's "character".
  if (characterInfo) character = characterInfo->Find("character");
  if (!character) engine::Log::Error("IllustratedPanel: no widget characterInfo/character");
  if (auto* animator = character ? character->GetComponent<engine::Animator>() : nullptr)
    animator->Play("characterIllustratedIdle");
  SetShown(characterExample, false);
  IllustratedNormalPanelInit();
}

bool IllustratedPanel::OnBack() {
  if (IllustratedDetailsPanel && IllustratedDetailsPanel->ActiveSelf()) {
    LeaveDetails();
  } else {
    Close();
  }
  return true;
}

void IllustratedPanel::IllustratedNormalPanelInit() {
  SetShown(IllustratedNormalPanel, true);
  SetShown(IllustratedDetailsPanel, false);
  OnClick(btnClose.Get(), [this] { Close(); });

  levelGenerator.clear();
  for (auto& [id, level] : levelSystem->LevelDataBindable)
    if (level->LevelLocked.Value()) levelGenerator.push_back(level->LevelConfig);

  // Only the box pictures: the container's own image is no box.
  mysteryBoxList.clear();
  if (mysteryBoxShow) {
    std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
      for (size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Node* child = node.Child(i);
        if (child->GetComponent<engine::Image>()) mysteryBoxList.push_back(child);
        collect(*child);
      }
    };
    collect(*mysteryBoxShow);
  }

  engine::Node* grid = CharacterGeneratorContent.Get();
  if (!grid || !characterExample) return;
  grid->DestroyAllChildren();
  for (auto& [id, level] : levelSystem->LevelDataBindable) {
    engine::Node* card = characterExample->Clone(grid);
    card->SetActive(true);
    engine::Node* picture = card->Find("character");
    SetSprite(picture, level->LevelConfig.CharacterImageAddress);
    auto* image = ImageOf(picture);
    if (image) image->color = {0, 0, 0, 1};
    engine::SetText(card->Find("characterName"), "???");
    engine::Node* frame = card->Find("normalFrame");
    ClearClicks(frame);
    if (!level->LevelLocked.Value()) continue;
    if (image) image->color = {1, 1, 1, 1};
    engine::SetText(card->Find("characterName"), level->LevelConfig.LevelName);
    OnClick(frame, [this, config = level->LevelConfig] { OnDetailClick(config); });
  }
}

void IllustratedPanel::OnDetailClick(const LevelConfig& levelConfig) {
  SetShown(IllustratedDetailsPanel, true);
  SetShown(IllustratedNormalPanel, false);
  SetShown(mysteryBoxShow, false);
  SetShown(character, true);
  SetSprite(showCaseFrame.Get(), "showCaseFrame");
  SetShown(front, false);
  isSteryboxShow = false;

  engine::Node* strip = detailCharacterGeneratorContent.Get();
  if (strip && characterExample) {
    lastClick = {};
    for (size_t i = 0; i < levelGenerator.size(); ++i) {
      const LevelConfig& level = levelGenerator[i];
      engine::Node* card = i < strip->ChildCount() ? strip->Child(i) : nullptr;
      if (!card) {
        card = characterExample->Clone(strip);
        card->SetActive(true);
      }
      engine::Node* frame = card->Find("normalFrame");
      SetSprite(frame, "normalFrame");
      SetSprite(card->Find("character"), level.CharacterImageAddress);
      if (auto* image = ImageOf(card->Find("character"))) image->color = {1, 1, 1, 1};
      engine::SetText(card->Find("characterName"), level.LevelName);
      if (level.LevelID == levelConfig.LevelID) {
        SetSprite(frame, "selectFrame");
        lastClick = frame;
        lastLevelConfig = levelConfig;
      }
      OnClick(frame, [this, i, frameRef = engine::NodeRef(frame)] { SelectInStrip(static_cast<int>(i), frameRef.Get()); });
    }
    // The content spans its children so that the normalised positions
    // line up with them.
    const float w = strip->ChildCount() ? strip->Child(0)->Size().x : 0.0f;
    const auto n = static_cast<float>(strip->ChildCount());
    strip->sizeDelta.x = n * w + kStripSpacing * std::max(0.0f, n - 1);
  }

  SetSprite(btnMysteryBox.Get(), levelConfig.MysteryBoxAddress);
  engine::SetText(btnMysteryBoxText.Get(), "盲盒");
  OnClick(btnMysteryBox.Get(), [this] { MySteryBoxShow(lastLevelConfig); });
  RefreshDetail(levelConfig);
  OnClick(btnClose.Get(), [this] { LeaveDetails(); });
}

void IllustratedPanel::LeaveDetails() {
  SetShown(IllustratedDetailsPanel, false);
  SetShown(IllustratedNormalPanel, true);
  OnClick(btnClose.Get(), [this] { Close(); });
}

void IllustratedPanel::SelectInStrip(int index, engine::Node* frame) {
  if (index < 0 || index >= static_cast<int>(levelGenerator.size())) return;
  const LevelConfig level = levelGenerator[index];
  RefreshDetail(level);
  if (lastClick) SetSprite(lastClick.Get(), "normalFrame");
  SetSprite(frame, "selectFrame");
  lastClick = frame;
  lastLevelConfig = level;
  if (isSteryboxShow) RefreshMysteryBox(level);
}

void IllustratedPanel::RefreshDetail(const LevelConfig& levelConfig) {
  engine::SetText(nameText.Get(), levelConfig.LevelName);
  SetSprite(character.Get(), levelConfig.CharacterImageAddress);
  engine::SetText(textIntroduce.Get(), levelConfig.CharacterIntroduce);
  OnItemSelected(levelConfig.LevelID - 1);
}

void IllustratedPanel::OnItemSelected(int index) {
  engine::Node* strip = detailCharacterGeneratorContent.Get();
  auto* scroll = detailScrollRect ? detailScrollRect->GetComponent<engine::ScrollView>() : nullptr;
  if (!strip || !scroll) return;
  const int n = static_cast<int>(strip->ChildCount());
  const float w = n ? strip->Child(0)->Size().x : 0.0f;
  scroll->SetHorizontalNormalizedPosition(StripPosition(index, n, w));
}

void IllustratedPanel::MySteryBoxShow(const LevelConfig& levelConfig) {
  SetShown(mysteryBoxShow, true);
  SetShown(character, false);
  isSteryboxShow = true;
  SetSprite(showCaseFrame.Get(), "showCaseFrame2");
  SetShown(front, true);
  SetSprite(btnMysteryBox.Get(), "characterBack");
  engine::SetText(btnMysteryBoxText.Get(), "角色");
  RefreshMysteryBox(levelConfig);
}

void IllustratedPanel::RefreshMysteryBox(const LevelConfig& levelConfig) {
  const auto configs = storagePlaySystem->GetLevelConfig(levelConfig.LevelID);
  // More small levels than pictures: the pictures there are.
  const size_t count = std::min(configs.size(), mysteryBoxList.size());
  for (size_t i = 0; i < count; ++i) SetSprite(mysteryBoxList[i].Get(), configs[i].ItemMaxAddress);
  OnClick(btnMysteryBox.Get(), [this, levelConfig] { OnDetailClick(levelConfig); });
}

}  // namespace stowlark
