#include "play/ResetConfirmPanel.h"

#include <memory>
#include <string>
#include <utility>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/ui/Material.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void ResetConfirmPanel::OnInit(engine::PanelData*) {
  Bind(darkBG_, "ResetConfirmPaneldarkBG");
  Bind(bestStreakNumber_, "bestStreakNumber");
  Bind(currentStreakNumber_, "currentStreakNumber");
  Bind(btnReset_, "btnReset");
  Bind(btnKeepStreak_, "btnKeepStreak");
  Bind(keepStreakImage_, "btnKeepStreak");
  Bind(coinNumberText_, "coinNumberText");
  Bind(clcikResetCloseTips_, "clcikResetCloseTips");
  OnClick(darkBG_, [this] { Cancel(); });
  OnClick(btnReset_, [this] {
    Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::CurrentStreak).SetValue(0);
    Restart();
  });
  OnClick(btnKeepStreak_, [this] {
    auto& coin = Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::Coin);
    // The price is checked again here: the coins may have changed since the
    // confirmation opened, and a paid keep must never leave them below 0.
    if (coin.Value() < priceNumber) return;
    coin.SetValue(coin.Value() - priceNumber);
    Restart();
  });
  OnClick(clcikResetCloseTips_, [this] { Cancel(); });
}

bool ResetConfirmPanel::OnBack() {
  Cancel();
  return true;
}

void ResetConfirmPanel::Cancel() {
  Hide();
  // Back to the popup the confirmation was asked from.
  if (engine::Panel* from = std::exchange(openedFrom_, nullptr)) from->Show();
}

void ResetConfirmPanel::ResetConfirmPanelInit(engine::Panel* from) {
  // The popup that asked steps aside: its card would show around this one.
  if (from && from->IsShown()) {
    from->Hide();
    openedFrom_ = from;
  }
  Show();
  auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
  const int coins = players.Value(PlayerType::Coin);
  bestStreakNumber_->text = std::to_string(players.Value(PlayerType::MaxStreak));
  currentStreakNumber_->text = std::to_string(players.Value(PlayerType::CurrentStreak));
  coinNumberText_->text = std::to_string(priceNumber) + "/" + std::to_string(coins);

  const bool affordable = coins >= priceNumber;
  // A copy of its own, so greying this button greys no other.
  engine::Image& image = *keepStreakImage_;
  image.material = image.material ? std::make_shared<engine::Material>(*image.material) : std::make_shared<engine::Material>();
  image.material->SetFloat("_Gray", affordable ? 0.0f : 1.0f);
  btnKeepStreak_->interactable = affordable;
  coinNumberText_->color = UIViewSystem::GetColor(affordable ? kAffordableColor : kShortColor);
}

void ResetConfirmPanel::Restart() {
  auto& model = Stowlark::Interface().GetSystem<StoragePlaySystem>();
  model.refreshTarget = true;
  model.Init();
  StoragePanel& play = Play();
  play.Init();
  play.HideAfterRestart();
  openedFrom_ = nullptr;
  Hide();
}

}  // namespace stowlark
