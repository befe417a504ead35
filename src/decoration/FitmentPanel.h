#pragma once
#include <string>
#include <vector>

#include "engine/framework/BindableProperty.h"
#include "engine/panels/Panel.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/NodeRef.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace stowlark {

class FitmentDataSystem;
class FitmentLevelDataSystem;
class PlayerDataSystem;

// The decoration screen: the main line's collections of sets as hexagon
// cells in one scrolling column (the second tab holds the activity page),
// the set building view where fragments become pieces dragged into place,
// the completion and reward panels, the out-of-fragments prompt and the
// coin and fragment counters. It keeps no data of its own: states live in
// the decoration systems, coins and fragments in the player slots.
class FitmentPanel : public engine::Panel {
 public:
  FitmentLevelDataSystem* m_FitmentLevelDataSystem = nullptr;
  FitmentDataSystem* m_FitmentDataSystem = nullptr;
  PlayerDataSystem* m_PlayerDataSystem = nullptr;
  const std::string CheckADTips = "chekADTips";

  // The building instance of the view (later of the completion panel).
  engine::NodeRef _build;
  engine::BindableProperty<int> currentcount{0};
  int MaxCount = 0;
  int currentFitmentID = 0;
  engine::BindableProperty<bool> IsTips{false};
  float pressScale = 0.9f;
  double pressDuration = 0.1;
  double appearDuration = 0.15;
  double bounceDuration = 0.2;
  double disappearDuration = 0.15;
  float bounceHeight = 1.0f;
  int scope = 50;  // snapping distance in canvas units
  engine::NodeRef award1, award2, coinTarget, decorationTarget;
  int coinAward = 200;
  int decorationAward = 20;
  int fitmentID = 0;
  bool isActivity = false;
  // The single reward of a finished set.
  static constexpr int kSetCoinAward = 100;
  static constexpr int kSetDecorationAward = 10;

  // Main line.
  engine::NodeRef buildingGenerator, collectionTitleExample, buildingExample, darkUnderFrameFull;
  engine::NodeRef btnfitmentBack, btnMainThread, btnActivities;
  engine::NodeRef textCoinNumber, btnGetCoin, textDecorationFragmentsNumber, btnGetDecoration;
  engine::NodeRef FitmentWinPanel, FitmentWinDarkBG, fitmentGenerator, btnFitmentWinBack, btnFitmentWinGetAward;
  engine::NodeRef ReceiveAwardPanel, ReceiveAwardDarkBG, awardExample, receiveAwardGenerator, btnGetDoubleAward,
      btnGetAward, clickRAClose;
  engine::NodeRef finishStar;
  engine::NodeRef ActivityPagePanel, FitmentPlayPanel, FitmentActivityPlayPanel, SelectObtainDTPanel;
  // Out-of-fragments prompt.
  engine::NodeRef SODTdarkBG, btnDTTipsAdd, clickSODTClose, btnGetDTToPlay, textGetDTNumber;
  // Set building view (found below FitmentPlayPanel).
  engine::NodeRef viewBuildingGenerator, btnfitmentTips, btnfitmentPlayBack, btnGeneratorBuilding, btnfitmentSmallSure,
      textTitleName, generatorBuildingNumber, textGeneratorBuildingNumber, imageGenerator;

  // --- Main line. ---
  void BtnMainThreadClick();
  void BtnActivitiesClick();
  void FitmentLevelPanelInit();
  // Lays out one collection's cells below its title; returns the y of the
  // next title. FitmentID runs on from one collection to the next.
  float CreateHexagonGrid(int totalHexagons, float titleHeight, float addy, int& FitmentID);
  void RefreshFitmentLevelPanel();
  void FitmentAwardGet(int fitmentID);
  void SelectObtainDTPanelInit();
  void RefreshCurrency();
  // The cells made by the column, cell i showing set i+1.
  const std::vector<engine::NodeRef>& Cells() const { return cells_; }

  // --- Set building view. ---
  void FitmentPlayPanelInit(int FitmentID);
  void ClearFitmentPlayPanel();
  void ImageGeneratorInit();
  void GeneratorBuildingsAnimation();
  void GenerateBuildings();
  int GetSelectedBuildings();
  void GenerateFitment(int BuildID);
  void CheckIsTrue(engine::Node& build);
  void FitmentTips(engine::Node& building, const std::string& sprite);
  void BackTips();
  void WinFitmentInit();
  // Loose pieces of the view now.
  std::vector<engine::Node*> LoosePieces() const;
  bool IsBuildingViewShown() const;

  // --- Activity page and activity view. ---
  std::vector<engine::NodeRef> _uiImages;  // the outdoor building's image nodes
  engine::BindableProperty<int> currentActivityBuildingNumber{0};
  engine::BindableProperty<bool> indoorSwitch{false};
  engine::BindableProperty<bool> isActivityTips{false};
  int _activityBuildNumber = 0;        // N: outdoor pieces
  int _activityBuildIndoorNumber = 0;  // indoor pieces
  engine::NodeRef _activityBuild, _activityBuildIndoor;
  std::vector<engine::NodeRef> buildsIndoorTransform;
  engine::NodeRef activityBuildingPageExample, activityBuildingPageGenerator;
  engine::NodeRef fitmentActivityBackGround, buildingActivityGenerator, btnActivityTips, btnActivityBack,
      btnActivityGeneratorBuilding, textActivityTitleName, generatorActivityNumber, textActivityGeneratorNumber,
      imageActivityGenerator;
  static constexpr int kActivityCoinAward = 200;
  static constexpr int kActivityDecorationAward = 20;

  void ActivityBuildingPageInit();
  // N + M: the pieces of the activity's outdoor and indoor buildings.
  int ActivityRecordCount(int activityLevelID) const;
  void RefreshActivityBuildingPage(int activityLevelID, engine::Node& tile);
  void FitmentActivityPlayBuildingInit(int activityLevelID);
  void ImageActivityGeneratorInit();
  void BtnActivityGeneratorClick();
  // Placement of a dropped piece: `record` is the piece's own record and
  // `indoor` its building, fixed when the piece was made.
  void ActivityCheckIsTrue(engine::Node& build, bool indoor, int record);
  void IndoorOpen();
  void IndoorClose();
  void BackActivityTips(engine::Node& build);
  void SetTransparency(float alpha);
  void ResetTransparency() { SetTransparency(1.0f); }
  void WinFitmentActivityInit();
  void FitmentActivityAwardGetPanel(int fitmentID);
  void ClearFitmentActivityPlayPanel();
  bool IsActivityViewShown() const;
  std::vector<engine::Node*> LooseActivityPieces() const;
  // The back key or button inside the activity view.
  void ActivityBack();

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnDestroy() override;
  bool OnBack() override;

 private:
  void BindWidgets();
  void FillCell(engine::Node& cell, int setID);
  void SetBUildingGenerator(int setID, engine::Node& cell);
  void MakeViewBuilding();
  void SetGenerator(int fragments);
  void PlayStar(engine::Node& target);
  void OnWinDoubleReward(int paidID);
  void HideRewardPanels();
  // The reward panel's two rows (coins, fragments) as award1 and award2;
  // false when the layout lacks the row template or its holder.
  bool FillAwardRows(int coins, int fragments);
  void BindActivityWidgets();
  void OnActivityWinDoubleReward(int paidID);
  void ActivityProgress(int placed);
  void MakeActivityPiece(int record, bool tweenLong);
  void ShowActivityPieces();
  void SetActivityGenerator(bool open);
  bool OutdoorComplete() const;
  void StartTileReward(engine::Node& tile, int activityLevelID);

  std::vector<engine::NodeRef> cells_;
  std::string baseSprite_;  // the view building's own base, restored after the hint
  engine::UnregisterList viewRegistrations_;  // fragment count, currentcount, IsTips
  engine::SequencePtr counterSequence_;
  engine::SequencePtr starSequence_;
  engine::UnregisterList tileRegistrations_;      // the activity tiles' subscriptions
  engine::UnregisterList activityRegistrations_;  // currentActivityBuildingNumber, isActivityTips
  std::string outdoorBaseSprite_, indoorBaseSprite_;
  int activityAll_ = 0;                           // N + M records of the activity in the view
};

}  // namespace stowlark
