#include "play/ResetConfirmPanel.h"

#include <memory>
#include <string>
#include <utility>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/ui/Material.h"
#include "engine/ui/WidgetAccess.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;

void ResetConfirmPanel::OnInit(engine::PanelData*) {
  Bind(ResetConfirmPaneldarkBG, "ResetConfirmPaneldarkBG");
  Bind(bestStreakNumber, "bestStreakNumber");
  Bind(currentStreakNumber, "currentStreakNumber");
  Bind(btnReset, "btnReset");
  Bind(btnKeepStreak, "btnKeepStreak");
  Bind(coinNumberText, "coinNumberText");
  Bind(clcikResetCloseTips, "clcikResetCloseTips");
  const auto none = engine::ClickSound::None;
  OnClick(ResetConfirmPaneldarkBG.Get(), [this] { Cancel(); }, none);
  OnClick(btnReset.Get(), [this] {
    Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::CurrentStreak).SetValue(0);
    Restart();
  }, none);
  OnClick(btnKeepStreak.Get(), [this] {
    auto& coin = Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::Coin);
    // The price is checked again here: the coins may have changed since the
    // confirmation opened, and a paid keep must never leave them below 0.
    if (coin.Value() < priceNumber) return;
    coin.SetValue(coin.Value() - priceNumber);
    Restart();
  }, none);
  OnClick(clcikResetCloseTips.Get(), [this] { Cancel(); }, none);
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
  engine::SetText(bestStreakNumber.Get(), std::to_string(players.Value(PlayerType::MaxStreak)));
  engine::SetText(currentStreakNumber.Get(), std::to_string(players.Value(PlayerType::CurrentStreak)));
  engine::SetText(coinNumberText.Get(), std::to_string(priceNumber) + "/" + std::to_string(coins));

  const bool affordable = coins >= priceNumber;
  if (auto* image = engine::ComponentIn<engine::Image>(btnKeepStreak.Get())) {
    // A copy of its own, so greying this button greys no other.
    image->material = image->material ? std::make_shared<engine::Material>(*image->material)
                                      : std::make_shared<engine::Material>();
    image->material->SetFloat("_Gray", affordable ? 0.0f : 1.0f);
  }
  engine::SetInteractable(btnKeepStreak.Get(), affordable);
  if (auto* text = engine::ComponentIn<engine::Text>(coinNumberText.Get()))
    text->color = UIViewSystem::GetColor(affordable ? kAffordableColor : kShortColor);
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
