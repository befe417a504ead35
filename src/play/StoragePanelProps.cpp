// The three prop buttons of the play screen: the prop popup drives their
// looks and taps and calls back into the prop commands; without its
// widgets a plain binding shows the counts and sends the commands.
#include "core/BadgeCount.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/panels/PanelService.h"
#include "play/ShopItemInfoPanel.h"
#include "play/StoragePanel.h"
#include "play/commands/BackPropClickCommand.h"
#include "play/commands/CuePropClickCommand.h"
#include "play/commands/ResetPropClickCommand.h"

namespace stowlark {

using engine::Node;

namespace {

void ShowCount(Node* label, int count) {
  if (!label) return;
  if (auto* text = label->GetComponent<engine::Text>()) text->text = BadgeCount(count);
}

}  // namespace

void StoragePanel::BindPropButtons() {
  PropActions actions;
  actions.useBackProp = [this] { Stowlark::Interface().SendCommand(BackPropClickCommand(*this)); };
  actions.useRefreshProp = [this] { Stowlark::Interface().SendCommand(ResetPropClickCommand(*this)); };
  actions.useCueProp = [this] { Stowlark::Interface().SendCommand(CuePropClickCommand(*this)); };
  auto& arch = Stowlark::Interface();
  if (!arch.HasSystem<ShopSystem>() || !arch.HasSystem<CuePropTimeSystem>()) {
    BindPlainPropButtons();
    return;
  }
  props_ = engine::PanelService::Instance().Attach<shopItemInfoPanel>(*this, FindWidget("shopItemInfoPanel"));
  if (props_ && props_->Complete()) {
    props_->SetActions(std::move(actions));
    props_->PropInit();
    return;
  }
  if (props_) props_->Close();
  props_ = nullptr;
  BindPlainPropButtons();
}

void StoragePanel::BindPlainPropButtons() {
  // The popup is the prop panel's; without it, it stays out of sight.
  if (Node* popup = Root().Find("**/shopItemInfoPanel")) popup->SetActive(false);
  auto& players = *m_PlayerDataSystem;
  auto& model = *m_StoragePlaySystem;
  const struct {
    PlayerType slot;
    const char* label;
  } counts[] = {{PlayerType::BackProp, "backPropText"}, {PlayerType::RefreshProp, "resetPropText"}};
  for (const auto& c : counts) {
    Node* label = FindWidget(c.label);
    UnregisterWhenDestroyed(players.Price(c.slot).RegisterWithInitValue([label](const int& v) { ShowCount(label, v); }));
  }
  // Undo is offered only with a step to undo.
  UnregisterWhenDestroyed(model.TidyBoxStep.RegisterWithInitValue([this, &model](const std::shared_ptr<UndoStack>& stack) {
    if (backProp && !model.IsPropBanned(PropBandType::BackProp))
      if (auto* b = backProp->GetComponent<engine::Button>()) b->interactable = stack && !stack->empty();
  }));
  OnClick(backProp, [this, &players, &model] {
    if (players.Value(PlayerType::BackProp) > 0 && !model.TidyBoxStep.Value()->empty() &&
        !model.IsPropBanned(PropBandType::BackProp))
      Stowlark::Interface().SendCommand(BackPropClickCommand(*this));
  });
  OnClick(resetProp, [this, &players, &model] {
    if (players.Value(PlayerType::RefreshProp) > 0 && !model.IsPropBanned(PropBandType::RefreshProp) &&
        model.LastClickState.Value() != ClickState::Sort)
      Stowlark::Interface().SendCommand(ResetPropClickCommand(*this));
  });
  OnClick(cueProp, [this, &players] {
    if (players.Value(PlayerType::CueCard) > 0) Stowlark::Interface().SendCommand(CuePropClickCommand(*this));
  });
}

}  // namespace stowlark
