/*
 * Builds the decoration screen's scrolling column of sets and pays the reward of a finished set.
 * OnInit fetches the data systems, binds the widgets and then lays out the cells, in that order
 * because each step uses what the earlier ones filled in. RefreshFitmentLevelPanel later redraws
 * those same cells from the data systems, after the set view is left or a reward is collected. A
 * reward runs from a cell's treasure box through FitmentAwardGet to the two reward buttons;
 * fitmentID, isActivity, award1 and award2 carry its state between those clicks and the advert's
 * answer.
 */
#include "decoration/FitmentPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "engine/ui/WidgetAccess.h"
#include "play/StoragePanel.h"
#include "decoration/NodeViews.h"
#include "play/CurrencyCounters.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {
namespace {

using decoration::SetShown;
using decoration::SetSprite;

using engine::Node;

// Overload for bound references. One that holds no node is skipped, so callers need no null check
// of their own; nodes looked up with Find go through the pointer version instead.
void SetShown(const engine::NodeRef& ref, bool shown) {
  if (Node* n = ref.Get()) n->SetActive(shown);
}
// Takes the colours as hex strings for the text and its outline. The tab must have a direct child
// named "label"; a label with only one of the two components gets just that colour.
void SetLabelColours(Node* tab, const char* text, const char* outline) {
  Node* label = tab ? tab->FindChild("label") : nullptr;
  if (!label) return;
  if (auto* t = label->GetComponent<engine::Text>()) t->color = UIViewSystem::GetColor(text);
  if (auto* o = label->GetComponent<engine::Text2DOutline>()) o->color = UIViewSystem::GetColor(outline);
}


// The placed count comes first, the reverse of the (all, finished) pair that GetFitmentDataCount
// returns: 5 placed of 12 reads "5/12".
std::string Count(int placed, int total) { return std::to_string(placed) + "/" + std::to_string(total); }

// The advert route of this screen's offers ("chekADTips" is read there).
void OfferAdvert(AwardType type) { AdvertRouting::Offer(type, 0, 0); }

}  // namespace

void FitmentPanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  m_FitmentLevelDataSystem = &arch.GetSystem<FitmentLevelDataSystem>();
  m_FitmentDataSystem = &arch.GetSystem<FitmentDataSystem>();
  m_PlayerDataSystem = &arch.GetSystem<PlayerDataSystem>();
  BindWidgets();
  BindActivityWidgets();

  // Counters follow coins and fragments for the life of the screen.
  UnregisterWhenDestroyed(m_PlayerDataSystem->Price(PlayerType::Coin).RegisterWithInitValue([this](int) { RefreshCurrency(); }));
  // Either currency runs the same refresh, which redraws both counters. The widgets and
  // m_PlayerDataSystem must be set by now, because registering with the initial value runs the
  // callback straight away.
  UnregisterWhenDestroyed(
      m_PlayerDataSystem->Price(PlayerType::Decoration).RegisterWithInitValue([this](int) { RefreshCurrency(); }));
  // The double reward comes back as an event rather than as a result of the tap, so the ID it
  // carries is used and not the one the panel happens to hold.
  UnregisterWhenDestroyed(AdRewardEvents::Register(AwardType::FitmentWinDouble,
                                                   [this](const AdReward& r) { OnWinDoubleReward(r.fitmentLevelID); }));

  SelectObtainDTPanelInit();
  OnClick(btnfitmentBack.Get(), [this] {
    Close();
    RefreshFitmentLevelPanel();
    ClearFitmentPlayPanel();
  });
  // Called directly, before any tap, so that the screen opens on the main line with the tab
  // sprites, label colours and activity page agreeing.
  BtnMainThreadClick();
  FitmentLevelPanelInit();
  OnClick(btnMainThread.Get(), [this] { BtnMainThreadClick(); });
  OnClick(btnActivities.Get(), [this] { BtnActivitiesClick(); });
  SetShown(FitmentActivityPlayPanel, false);
  // The templates are hidden after the column has been cloned from them. Code that clones one
  // calls SetActive(true) on the copy, so a copy made later, such as a reward row, does not stay
  // hidden with its template.
  SetShown(buildingExample, false);
  SetShown(collectionTitleExample, false);
  SetShown(awardExample, false);
  auto& panels = engine::PanelService::Instance();
  OnClick(btnGetCoin.Get(), [&panels] { panels.Open("GetCoinPanel", nullptr, engine::Layer::Common); });
  OnClick(btnGetDecoration.Get(), [&panels] { panels.Open("GetDecorationPanel", nullptr, engine::Layer::Common); });
  OnClick(ReceiveAwardDarkBG.Get(), [this] { SetShown(ReceiveAwardPanel, false); }, engine::ClickSound::None);
  OnClick(clickRAClose.Get(), [this] { SetShown(ReceiveAwardPanel, false); });
}

// Fills the references by node name, so a name here has to match the layout exactly. It runs
// before anything else in OnInit touches a widget.
void FitmentPanel::BindWidgets() {
  Bind(buildingGenerator, "buildingGenerator");
  Bind(collectionTitleExample, "collectionTitleExample");
  Bind(buildingExample, "buildingExample");
  Bind(darkUnderFrameFull, "darkUnderFrameFull");
  Bind(btnfitmentBack, "btnfitmentBack");
  Bind(btnMainThread, "btnMainThread");
  Bind(btnActivities, "btnActivities");
  Bind(textCoinNumber, "textCoinNumber");
  Bind(btnGetCoin, "btnGetCoin");
  Bind(textDecorationFragmentsNumber, "textDecorationFragmentsNumber");
  Bind(btnGetDecoration, "btnGetDecoration");
  Bind(FitmentWinPanel, "FitmentWinPanel");
  Bind(FitmentWinDarkBG, "FitmentWinDarkBG");
  Bind(fitmentGenerator, "fitmentGenerator");
  Bind(btnFitmentWinBack, "btnFitmentWinBack");
  Bind(btnFitmentWinGetAward, "btnFitmentWinGetAward");
  Bind(ReceiveAwardPanel, "ReceiveAwardPanel");
  Bind(ReceiveAwardDarkBG, "ReceiveAwardDarkBG");
  Bind(awardExample, "awardExample");
  Bind(receiveAwardGenerator, "receiveAwardGenerator");
  Bind(btnGetDoubleAward, "btnGetDoubleAward");
  Bind(btnGetAward, "btnGetAward");
  Bind(clickRAClose, "clickRAClose");
  Bind(finishStar, "finishStar");
  Bind(ActivityPagePanel, "ActivityPagePanel");
  Bind(FitmentPlayPanel, "FitmentPlayPanel");
  Bind(FitmentActivityPlayPanel, "FitmentActivityPlayPanel");
  Bind(SelectObtainDTPanel, "SelectObtainDTPanel");
  Bind(SODTdarkBG, "SODTdarkBG");
  Bind(btnDTTipsAdd, "btnDTTipsAdd");
  Bind(clickSODTClose, "clickSODTClose");
  Bind(btnGetDTToPlay, "btnGetDTToPlay");
  Bind(textGetDTNumber, "textGetDTNumber");
  Bind(btnfitmentTips, "btnfitmentTips");
  Bind(btnfitmentPlayBack, "btnfitmentPlayBack");
  Bind(btnGeneratorBuilding, "btnGeneratorBuilding");
  Bind(btnfitmentSmallSure, "btnfitmentSmallSure");
  Bind(textTitleName, "textTitleName");
  Bind(generatorBuildingNumber, "generatorBuildingNumber");
  Bind(textGeneratorBuildingNumber, "textGeneratorBuildingNumber");
  Bind(imageGenerator, "imageGenerator");
  // The view has a building holder of the same name as the column.
  Bind(viewBuildingGenerator, "viewBuilding");
  // Looking the name up below the holder avoids picking the column's node. The reference ends up
  // on the holder's child, not on the holder; if the holder has no such child, it ends up empty.
  if (Node* holder = viewBuildingGenerator.Get()) viewBuildingGenerator = holder->FindChild("buildingGenerator");
}

// Drops the three lists the panel manages by hand. The currency and advert subscriptions made in
// OnInit are not in them, as UnregisterWhenDestroyed took charge of those.
void FitmentPanel::OnDestroy() {
  viewRegistrations_.UnRegisterAll();
  tileRegistrations_.UnRegisterAll();
  activityRegistrations_.UnRegisterAll();
  // The view's piece observables outlive the screen; nothing of it may
  // stay subscribed.
  cells_.clear();
}

// Closes one layer per press, testing the topmost first: prompt, reward panel, activity view, set
// view or completion panel, and last the screen itself. With the reward panel open over the
// completion panel, the first press hides only the reward and the second returns to the column. It
// returns true on every path.
bool FitmentPanel::OnBack() {
  if (SelectObtainDTPanel && SelectObtainDTPanel->ActiveSelf()) {
    SetShown(SelectObtainDTPanel, false);
  } else if (ReceiveAwardPanel && ReceiveAwardPanel->ActiveSelf()) {
    SetShown(ReceiveAwardPanel, false);
  } else if (IsActivityViewShown()) {
    // A completion panel over the activity view means there is nothing left to place, so both are
    // closed together. Otherwise ActivityBack decides what the press does inside the view.
    if (FitmentWinPanel && FitmentWinPanel->ActiveSelf()) {
      ClearFitmentActivityPlayPanel();
      HideRewardPanels();
    } else {
      ActivityBack();
    }
  } else if (IsBuildingViewShown() || (FitmentWinPanel && FitmentWinPanel->ActiveSelf())) {
    RefreshFitmentLevelPanel();
    ClearFitmentPlayPanel();
  } else {
    Close();
    ClearFitmentPlayPanel();
  }
  return true;
}

// --- Tabs. ---

void FitmentPanel::BtnMainThreadClick() {
  // The column is not toggled here: the main line shows once the activity page is hidden, and
  // BtnActivitiesClick shows that page again.
  SetShown(ActivityPagePanel, false);
  SetSprite(btnMainThread.Get(), "btnMainThreadSelect");
  SetSprite(btnActivities.Get(), "btnActivities");
  SetLabelColours(btnMainThread.Get(), "#fff1ab", "#7c5751");
  SetLabelColours(btnActivities.Get(), "#ffffff", "#696564");
}

void FitmentPanel::BtnActivitiesClick() {
  SetShown(ActivityPagePanel, true);
  // The page is rebuilt on each visit, so tiles start from the current state of the activities.
  ActivityBuildingPageInit();
  SetSprite(btnMainThread.Get(), "btnMainThread");
  SetSprite(btnActivities.Get(), "btnActivitiesSelect");
  SetLabelColours(btnActivities.Get(), "#fff1ab", "#7c5751");
  SetLabelColours(btnMainThread.Get(), "#ffffff", "#696564");
}

// --- The column. ---

void FitmentPanel::FitmentLevelPanelInit() {
  if (!buildingGenerator || !collectionTitleExample || !buildingExample) return;
  float y = 0;
  // Set numbers run on across collections because CreateHexagonGrid advances this by reference.
  // With collections of 7 and 5 cells, the first holds sets 1 to 7 and the second 8 to 12.
  int next = 1;
  for (const auto& collection : m_FitmentLevelDataSystem->FitmentCollectionConfig) {
    Node* title = collectionTitleExample->Clone(buildingGenerator.Get());
    title->SetActive(true);
    title->SetLocalPosition({0, y});
    engine::SetText(title->Find("**/textCollectionTitleName"), collection.FitmentCollectionName);
    // The returned y becomes the position of the next title, so collections stack downwards with
    // falling values.
    y = CreateHexagonGrid(collection.CollectionNumber, title->Size().y, y, next);
  }
  SetShown(FitmentPlayPanel, false);
  SetShown(FitmentWinPanel, false);
  SetShown(ReceiveAwardPanel, false);
  // The counters of this screen sit where the main menu's do and stay
  // visible above it: the rewards fly to them.
  coinTarget = textCoinNumber;
  decorationTarget = textDecorationFragmentsNumber;
}

// Rows alternate between 3 and 2 cells, and the last one takes what is left: 7 cells give rows of
// 3, 2 and 2. Row spacing is three quarters of the cell height, which makes the hexagons
// interlock. If a needed node is absent, addy comes back unchanged and no cell is made.
float FitmentPanel::CreateHexagonGrid(int totalHexagons, float titleHeight, float addy, int& FitmentID) {
  if (!darkUnderFrameFull || !buildingGenerator || !buildingExample) return addy;
  const float W = darkUnderFrameFull->Size().x;
  const float H = darkUnderFrameFull->Size().y + 6;
  float M = 0;
  int placed = 0;
  for (int r = 0; placed < totalHexagons; ++r) {
    const int n = std::min(r % 2 == 0 ? 3 : 2, totalHexagons - placed);
    // With addy 0, a title of 40 and H 100, the rows sit at -65, -140 and -215.
    const float y = addy - titleHeight - H / 4 - 0.75f * H * r;
    for (int i = 0; i < n; ++i) {
      // Centres a full row on x = 0: three cells at -W, 0 and W, two at -W/2 and W/2. The row's
      // capacity is used rather than n, so a short last row fills from the left and stays on the
      // hexagon pattern.
      const float x = W * (1 - (r % 2 == 0 ? 3 : 2)) / 2 + W * i;
      Node* cell = buildingExample->Clone(buildingGenerator.Get());
      cell->SetActive(true);
      cell->SetLocalPosition({x, y});
      cell->localScale = {1, 1};
      // Stored before FillCell, which can give up early. A set without a building still takes its
      // place, and the rule that cell i shows set i+1 holds for the cells after it.
      cells_.push_back(cell);
      FillCell(*cell, FitmentID);
      ++FitmentID;
      ++placed;
    }
    // M is the depth the content reaches, measured from the top. In the example above it ends at
    // 215 + 100 = 315.
    M = std::max(M, std::fabs(y) + H);
  }
  // The scroll area only ever grows here, as each later collection reaches deeper than the one
  // before.
  buildingGenerator->sizeDelta.y = std::max(buildingGenerator->sizeDelta.y, M);
  // Continuing the example, 25 - 315 gives -290 for the next title, which is 75 below the last
  // row's position.
  return H / 4 - M;
}

// Does the one-time work for a cell: its building, button and endless tweens. What depends on the
// set's state is left to SetBUildingGenerator, which can then run again and again without stacking
// tweens.
void FitmentPanel::FillCell(Node& cell, int setID) {
  auto* set = m_FitmentLevelDataSystem->Set(setID);
  if (!set) return;
  auto building = UIViewSystem::Instance().GetTemplate(set->FitmentBuildingAddress);
  if (!building) {
    engine::Log::Error("套装 " + std::to_string(setID) + " 的建筑 " + set->FitmentBuildingAddress + " 不存在");
    return;
  }
  // The building has to go in at index 0, because SetBUildingGenerator finds it as Child(0).
  Node* b = cell.AddChild(std::move(building), 0);
  b->SetLocalPosition({0, 0});
  b->localScale = {0.3f, 0.3f};
  // The button must be added before SetBUildingGenerator is called, which returns without drawing
  // anything if it finds none.
  b->AddComponent<engine::Button>();
  SetBUildingGenerator(setID, cell);
  if (Node* box = cell.Find("normal/fitmentTreasureBox")) {
    auto pulse = engine::Tweens::NewSequence();
    pulse->Append(engine::Tweens::Scale(*box, 1.1f, 1.5)->SetEase(engine::Ease::OutElastic));
    pulse->SetLoops(-1, engine::LoopType::Restart);
  }
  if (Node* fx = cell.Find("normal/fitmentTreasureBoxFX"))
    engine::Tweens::RotateZ(*fx, 360.0f, 2.0, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
}

// Redraws a cell from scratch: it first puts the cell into a common state, then applies what the
// set's state changes. Anything a branch alters must therefore be reset at the top, or it would
// linger after the set moves on to its next state.
void FitmentPanel::SetBUildingGenerator(int setID, Node& cell) {
  auto* set = m_FitmentLevelDataSystem->Set(setID);
  Node* building = cell.Child(0);
  auto* button = engine::ComponentIn<engine::Button>(building);
  if (!set || !button) return;
  Node* fx = cell.Find("normal/fitmentTreasureBoxFX");
  Node* box = cell.Find("normal/fitmentTreasureBox");
  SetShown(fx, false);
  SetShown(box, false);
  SetShown(cell.Find("normal"), true);
  SetShown(cell.Find("normal/dFCurrent"), true);
  SetShown(cell.Find("darkUnderFrameFull"), false);
  SetShown(cell.Find("lockedTips"), false);
  SetShown(cell.Find("unLockedBuilding"), false);
  SetShown(building, true);
  const FitmentLevelState state = set->FitmentLevelLocked.Value();
  // An open set's piece records exist before it is counted, so it never
  // reads 0/0.
  FitmentDataSystem::Pieces pieces;
  if (state == FitmentLevelState::Unlocked)
    pieces = m_FitmentDataSystem->GetFitmentData(setID, static_cast<int>(building->ChildCount()));
  const auto [all, finished] = m_FitmentDataSystem->GetFitmentDataCount(setID);
  engine::SetText(cell.Find("normal/dFCurrent/textDFCurrentNumber"), Count(finished, all));
  engine::SetText(cell.Find("normal/textDFName"), set->FitmentBuildingName);
  // Old listeners go first, since this method runs on the same button at every refresh. The locked
  // branch below removes the new one again.
  button->onClick.RemoveAllListeners();
  button->interactable = true;
  OnClick(building, [this, setID] { FitmentPlayPanelInit(setID); });

  if (state == FitmentLevelState::Locked) {
    Node* outline = cell.Find("unLockedBuilding");
    SetShown(outline, true);
    SetSprite(outline, set->FitmentBuildingLine);
    SetShown(cell.Find("normal"), false);
    SetShown(cell.Find("lockedTips"), true);
    SetShown(cell.Find("darkUnderFrameFull"), true);
    // A locked set is its silhouette only.
    SetShown(building, false);
    button->onClick.RemoveAllListeners();
    button->interactable = false;
  } else if (state == FitmentLevelState::Unlocked) {
    // Child 0 is the building's base and stays visible; children from 1 on are pieces, keyed by
    // the same index in the records. A piece without a record, or one not yet finished, is hidden.
    for (size_t k = 1; k < building->ChildCount(); ++k) {
      auto it = pieces.find(static_cast<int>(k));
      SetShown(building->Child(k), it != pieces.end() && it->second->State.Value() == FitmentState::Finished);
    }
  } else {
    // A finished set shows all its pieces without consulting the records, and its counter is
    // dropped. The treasure box appears only while the reward is uncollected.
    for (size_t k = 1; k < building->ChildCount(); ++k) SetShown(building->Child(k), true);
    SetShown(cell.Find("normal/dFCurrent"), false);
    if (!set->FitmentAwardGet.Value()) {
      SetShown(fx, true);
      SetShown(box, true);
      OnClick(box, [this, setID] { FitmentAwardGet(setID); }, engine::ClickSound::None);
    }
  }
}

void FitmentPanel::RefreshFitmentLevelPanel() {
  SetShown(FitmentPlayPanel, false);
  SetShown(ReceiveAwardPanel, false);
  SetShown(FitmentWinPanel, false);
  // Done before the loop so that a change made by SetUnlocked is drawn in this same pass.
  if (m_FitmentLevelDataSystem->AllFinished() && m_FitmentLevelDataSystem->HaveUnLocked())
    m_FitmentLevelDataSystem->SetUnlocked();
  // The cells the column made, in set order: copies waiting for removal
  // or templates never shift a set onto another's cell.
  for (size_t i = 0; i < cells_.size(); ++i)
    if (Node* cell = cells_[i].Get()) SetBUildingGenerator(static_cast<int>(i) + 1, *cell);
}

// --- Rewards. ---

bool FitmentPanel::FillAwardRows(int coins, int fragments) {
  // The callers stop when this is false, leaving their reward buttons unwired rather than using
  // empty rows.
  if (!receiveAwardGenerator || !awardExample) return false;
  for (const auto& child : receiveAwardGenerator->Children()) {
    // Hidden as well as destroyed, because a destroyed node can remain for a while and would show
    // through the new rows.
    child->SetActive(false);
    child->Destroy();
  }
  auto entry = [this](const char* sprite, int number) {
    Node* e = awardExample->Clone(receiveAwardGenerator.Get());
    e->SetActive(true);
    SetSprite(e->Find("propImage"), sprite);
    engine::SetText(e->Find("propNumber"), std::to_string(number));
    return e;
  };
  award1 = entry("coinIMG", coins);
  award2 = entry("decorationFragments", fragments);
  // Side by side, centred.
  award1->SetLocalPosition({-110, 0});
  award2->SetLocalPosition({110, 0});
  return true;
}

void FitmentPanel::FitmentAwardGet(int fitmentID) {
  SetShown(ReceiveAwardPanel, true);
  // The parameter hides the member of the same name, hence this->. The handlers below read the
  // member when tapped, not the value at the time they were made.
  this->fitmentID = fitmentID;
  if (!FillAwardRows(kSetCoinAward, kSetDecorationAward)) return;
  OnClick(btnGetAward.Get(), [this] {
    auto* set = m_FitmentLevelDataSystem->Set(this->fitmentID);
    // Collected once: a second tap of a stale panel pays nothing.
    if (!set || set->FitmentAwardGet.Value()) {
      SetShown(ReceiveAwardPanel, false);
      return;
    }
    auto& coins = m_PlayerDataSystem->Price(PlayerType::Coin);
    auto& fragments = m_PlayerDataSystem->Price(PlayerType::Decoration);
    // Marked as collected before anything is paid, so whatever reacts to the currency change
    // already sees the reward as gone.
    set->FitmentAwardGet.SetValue(true);
    coins.SetValue(coins.Value() + kSetCoinAward);
    fragments.SetValue(fragments.Value() + kSetDecorationAward);
    // Copies of the row references, kept as the starting points of the flights. The flights start
    // last, once the panel is hidden and the column redrawn, and a row that no longer exists is
    // skipped.
    engine::NodeRef from1 = award1, from2 = award2;
    RefreshFitmentLevelPanel();
    ClearFitmentPlayPanel();
    auto& view = UIViewSystem::Instance();
    if (from1 && coinTarget) view.CurrencyPlayAnimation(*from1, *coinTarget, CurrencyType::Coin);
    if (from2 && decorationTarget) view.CurrencyPlayAnimation(*from2, *decorationTarget, CurrencyType::Decoration);
  });
  OnClick(btnGetDoubleAward.Get(), [this] {
    // Remembered for OnWinDoubleReward, which has to tell a set's reward from an activity's when
    // the advert reports back.
    isActivity = false;
    // The advert reports no ID: the offer names the set now.
    m_FitmentLevelDataSystem->OfferWinDouble(false, this->fitmentID);
    OfferAdvert(AwardType::FitmentWinDouble);
  });
}

// Only brings the screen up to date and plays the flights; it adds no coins or fragments itself.
// Sets and activities share this event, and isActivity chooses between them.
void FitmentPanel::OnWinDoubleReward(int paidID) {
  if (isActivity) {
    OnActivityWinDoubleReward(paidID);
    return;
  }
  engine::NodeRef from1 = award1, from2 = award2;
  fitmentID = paidID;
  RefreshFitmentLevelPanel();
  ClearFitmentPlayPanel();
  // RefreshFitmentLevelPanel has already hidden the reward and completion panels; this call also
  // covers the activity view.
  HideRewardPanels();
  auto& view = UIViewSystem::Instance();
  if (from1 && coinTarget) view.CurrencyPlayAnimation(*from1, *coinTarget, CurrencyType::Coin);
  if (from2 && decorationTarget) view.CurrencyPlayAnimation(*from2, *decorationTarget, CurrencyType::Decoration);
}

void FitmentPanel::HideRewardPanels() {
  SetShown(FitmentActivityPlayPanel, false);
  SetShown(ReceiveAwardPanel, false);
  SetShown(FitmentWinPanel, false);
}

// --- Out-of-fragments prompt. ---

void FitmentPanel::SelectObtainDTPanelInit() {
  SetShown(SelectObtainDTPanel, false);
  // What the advert pays, so the prompt promises no more than that.
  engine::SetText(textGetDTNumber.Get(), "×" + std::to_string(kGetDecorationFragments));
  OnClick(SODTdarkBG.Get(), [this] { SetShown(SelectObtainDTPanel, false); }, engine::ClickSound::None);
  OnClick(clickSODTClose.Get(), [this] { SetShown(SelectObtainDTPanel, false); });
  OnClick(btnGetDTToPlay.Get(), [this] {
    Close();
    ClearFitmentPlayPanel();
    // Set before the storage panel opens, so the flag is already in place while that panel starts
    // up.
    Stowlark::Interface().GetSystem<StoragePlaySystem>().refreshTarget = true;
    StoragePanel::Open();
  });
  OnClick(btnDTTipsAdd.Get(), [] { OfferAdvert(AwardType::GetDecoration); });
}

// --- Counters. ---

void FitmentPanel::RefreshCurrency() {
  // Both counters share counterSequence_, so a change in one currency passes through the same
  // sequence as a change in the other, even when coins and fragments are paid one right after the
  // other.
  CountCurrencies(Root(), textCoinNumber, textDecorationFragmentsNumber, m_PlayerDataSystem->Value(PlayerType::Coin),
                  m_PlayerDataSystem->Value(PlayerType::Decoration), 0.4, counterSequence_,
                  [] { engine::Log::Info("装修界面货币刷新完成"); });
}

}  // namespace stowlark
