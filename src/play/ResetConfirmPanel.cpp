#include "play/ResetConfirmPanel.h"

#include <memory>
#include <string>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Node.h"
#include "play/LevelEndPanels.h"
#include "engine/ui/Text.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "play/SubPanelWidgets.h"

namespace stowlark {

using engine::Node;

ResetConfirmPanel::ResetConfirmPanel(StoragePanel& panel) : panel_(panel) {}

ResetConfirmPanel::~ResetConfirmPanel() {
  ClearClicks({&ResetConfirmPaneldarkBG, &btnReset, &btnKeepStreak, &clcikResetCloseTips});
}

bool ResetConfirmPanel::Bind(Node& storagePanelRoot) {
  SubPanelFinder finder(storagePanelRoot, "ResetConfirmPanel");
  if (!finder.Root()) return false;
  root_ = finder.Root();
  finder.Find(ResetConfirmPaneldarkBG, "ResetConfirmPaneldarkBG");
  finder.Find(bestStreakNumber, "bestStreakNumber");
  finder.Find(currentStreakNumber, "currentStreakNumber");
  finder.Find(btnReset, "btnReset");
  finder.Find(btnKeepStreak, "btnKeepStreak");
  finder.Find(coinNumberText, "coinNumberText");
  finder.Find(clcikResetCloseTips, "clcikResetCloseTips");
  return finder.Complete();
}

void ResetConfirmPanel::Hide() {
  if (Node* root = root_.Get()) root->SetActive(false);
}

bool ResetConfirmPanel::IsShown() const { return root_ && root_->ActiveSelf(); }

void ResetConfirmPanel::ResetConfirmPanelInit(std::function<void()> hideOthers) {
  hideOthers_ = std::move(hideOthers);
  if (Node* root = root_.Get()) {
    root->SetActive(true);
    LevelEndPanels::PopIn(root);
  }
  BindButton(ResetConfirmPaneldarkBG.Get(), [this] { Hide(); });

  auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
  const int coins = players.Value(PlayerType::Coin);
  SetText(bestStreakNumber.Get(), std::to_string(players.Value(PlayerType::MaxStreak)));
  SetText(currentStreakNumber.Get(), std::to_string(players.Value(PlayerType::CurrentStreak)));
  SetText(coinNumberText.Get(), std::to_string(priceNumber) + "/" + std::to_string(coins));

  const bool affordable = coins >= priceNumber;
  if (Node* keep = btnKeepStreak.Get()) {
    if (auto* image = keep->GetComponent<engine::Image>()) {
      // A copy of its own, so greying this button greys no other.
      image->material = image->material ? std::make_shared<engine::Material>(*image->material)
                                        : std::make_shared<engine::Material>();
      image->material->SetFloat("_Gray", affordable ? 0.0f : 1.0f);
    }
    if (auto* button = ButtonOf(keep)) button->interactable = affordable;
  }
  if (Node* label = coinNumberText.Get())
    if (auto* text = label->GetComponent<engine::Text>())
      text->color = UIViewSystem::GetColor(affordable ? kAffordableColor : kShortColor);

  BindButton(btnReset.Get(), [this] {
    Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::CurrentStreak).SetValue(0);
    Restart();
  });
  BindButton(btnKeepStreak.Get(), [this] {
    auto& coin = Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::Coin);
    // The price is checked again here: the coins may have changed since the
    // confirmation opened, and a paid keep must never leave them below 0.
    if (coin.Value() < priceNumber) return;
    coin.SetValue(coin.Value() - priceNumber);
    Restart();
  });
  BindButton(clcikResetCloseTips.Get(), [this] { Hide(); });
}

void ResetConfirmPanel::Restart() {
  auto& model = Stowlark::Interface().GetSystem<StoragePlaySystem>();
  model.refreshTarget = true;
  model.Init();
  panel_.Init();
  if (hideOthers_) hideOthers_();
  Hide();
}

}  // namespace stowlark
