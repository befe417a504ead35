#pragma once
// The prop popup of the play screen and the driver of its three prop
// buttons.
//
// What the play screen provides (node names below its root, found by Bind):
//   "backProp"               undo button: Button + Image
//   "backPropNumberBottom"   its count badge: Image
//   "backPropText"           its count: Text
//   "resetProp"              shuffle button: Button + Image
//   "resetPropNumberBottom"  its count badge: Image
//   "resetPropText"          its count: Text
//   "cueProp"                hint button: Button + Image, with a Text child
//                            "numberTips" that shows the free-hint time
//   "shopItemInfoPanel"      the popup, built from the layout
//                            "shopItemInfoPanel" (include it with
//                            {"layout": "shopItemInfoPanel"}); its children
//                            "darkBG", "btnSure", "btnSureADD", "itemName",
//                            "propImage", "propPrices"
// and three actions, sent when the player uses a prop: the undo command,
// the shuffle command and the hint command (PropActions).
//
// It needs PlayerDataSystem and StoragePlaySystem; ShopSystem (the prop
// table, ShopSystem::Install()) and CuePropTimeSystem are used when they
// are registered.
//
// It is a sub-panel attached to the popup's node: SetActions() then
// PropInit() once when the screen starts; its watchers and listeners end
// with the panel. It also hides its popup when a prop advert pays out.
#include <functional>
#include <memory>

#include "core/AwardType.h"
#include "core/PlayerDataSystem.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Material.h"
#include "engine/ui/NodeRef.h"
#include "puzzle/CuePropTimeSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "core/ShopSystem.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace stowlark {

// What the play screen does when a prop is used.
struct PropActions {
  std::function<void()> useBackProp;     // sends the undo command
  std::function<void()> useRefreshProp;  // sends the shuffle command
  std::function<void()> useCueProp;      // sends the hint command
};

class shopItemInfoPanel : public engine::Panel {
 public:
  static constexpr const char* CheckADTips = "chekADTips";
  static constexpr const char* Gray = "_Gray";

  // True when every widget above was found.
  bool Complete() const { return MissingBindings().empty(); }
  void SetActions(PropActions actions) { actions_ = std::move(actions); }

  // Makes the three grey-look materials, hides the popup and starts the
  // watchers of the prop slots, the undo stack and the hint time.
  void PropInit();
  // Shows the popup for one prop: buy with coins or get by an advert.
  void ShopItemInfoInit(const PropConfig& propConfig);
  void HidePopup();
  bool IsPopupShown() const;

  // Grey (1) / normal (0) "_Gray" on the material, put on the shuffle
  // button's image.
  void SetResetButtonGray(const std::shared_ptr<engine::Material>& material);
  void SetResetButtonNormal(const std::shared_ptr<engine::Material>& material);

  // The advert type that sells a prop row: BackProp, RefreshProp, CueProp.
  static AwardType AwardTypeOf(const PropConfig& propConfig);

  // The per-button state made by PropInit.
  struct PropButtonState {
    std::shared_ptr<engine::Material> resetPropMaterial;
    std::shared_ptr<engine::Material> backPropMaterial;
    std::shared_ptr<engine::Material> cueCardMaterial;
    engine::NodeRef cuePropNumber;
  };
  const PropButtonState& ButtonState() const { return state_; }

 protected:
  // Finds the widgets (names above) and the systems.
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override {
    if (!IsPopupShown()) return false;
    HidePopup();
    return true;
  }

 private:
  void OnRefreshPropChanged(int count);
  void OnBackPropChanged(int count);
  void OnUndoStackChanged();
  void OnCueCardChanged(int seconds);
  // Opens the popup for the prop's row of the table.
  void OfferProp(PlayerType prop);
  void SetLook(const std::shared_ptr<engine::Material>& material, engine::Node& button, bool grey);
  void SetBadge(engine::Node* badge, bool empty);
  void SetCount(engine::Node* text, int count);
  void ListenWithClick(engine::Node& button, std::function<void()> action);
  void Listen(engine::Node& button, std::function<void()> action);
  void ClearListeners(engine::Node& button);
  void SetInteractable(engine::Node& button, bool interactable);
  bool Banned(PropBandType prop) const;

  PlayerDataSystem* m_PlayerData = nullptr;
  StoragePlaySystem* m_StoragePlaySystem = nullptr;
  ShopSystem* m_ShopSystem = nullptr;
  CuePropTimeSystem* m_CuePropTimeSystem = nullptr;

  engine::NodeRef popup_, darkBG_, btnSure_, btnSureADD_, itemName_, propImage_, propPrices_;
  engine::NodeRef backProp_, backPropNumberBottom_, backPropText_;
  engine::NodeRef resetProp_, resetPropNumberBottom_, resetPropText_;
  engine::NodeRef cueProp_;
  PropActions actions_;
  PropButtonState state_;
};

}  // namespace stowlark
