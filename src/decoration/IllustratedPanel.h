#pragma once
#include <vector>

#include "core/LevelRecords.h"
#include "engine/panels/Panel.h"
#include "engine/ui/NodeRef.h"

namespace stowlark {

class LevelSystem;
class StoragePlaySystem;

// The collection album: a card per level, a black silhouette marked "???"
// until the level is cleared, then in colour with its name and a tap into
// the details view (the large picture, its introduction, a strip of the
// cleared characters and the level's mystery boxes, the top item of each of
// its small levels). The details view is the child IllustratedDetailsPanel.
class IllustratedPanel : public engine::Panel {
 public:
  // The card grid.
  void IllustratedNormalPanelInit();
  // The details view on a level (in character mode).
  void OnDetailClick(const LevelConfig& levelConfig);
  // The large picture, the texts and the strip's position for a level.
  void RefreshDetail(const LevelConfig& levelConfig);
  // Scrolls the strip to its child `index`.
  void OnItemSelected(int index);
  // Switches the details view to the mystery boxes of a level.
  void MySteryBoxShow(const LevelConfig& levelConfig);
  // The box pictures of a level.
  void RefreshMysteryBox(const LevelConfig& levelConfig);
  // The strip's horizontal position for child `index` of `count` children
  // `childWidth` wide with 10 units between them.
  static float StripPosition(int index, int count, float childWidth);

  std::vector<engine::NodeRef> mysteryBoxList;
  std::vector<LevelConfig> levelGenerator;
  bool isSteryboxShow = false;
  engine::NodeRef lastClick;
  LevelConfig lastLevelConfig;

  engine::NodeRef btnClose, characterExample, IllustratedNormalPanel, CharacterGeneratorContent;
  engine::NodeRef IllustratedDetailsPanel, textIntroduce, detailScrollRect, detailCharacterGeneratorContent,
      characterInfo, showCaseFrame, nameText, character, btnMysteryBox, btnMysteryBoxText, mysteryBoxShow, front;

 protected:
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override;

 private:
  void SelectInStrip(int index, engine::Node* frame);
  void LeaveDetails();

  LevelSystem* levelSystem = nullptr;
  StoragePlaySystem* storagePlaySystem = nullptr;
};

}  // namespace stowlark
