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

namespace stowlark {

using engine::Node;

namespace {

engine::Button* ButtonOf(Node* node) { return node ? node->GetComponent<engine::Button>() : nullptr; }

void BindButton(Node* node, std::function<void()> action) {
  auto* button = ButtonOf(node);
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

void SetText(Node* node, const std::string& value) {
  if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) text->text = value;
}

}  // namespace

ResetConfirmPanel::ResetConfirmPanel(StoragePanel& panel) : panel_(panel) {}

ResetConfirmPanel::~ResetConfirmPanel() {
  for (engine::NodeRef* ref : {&ResetConfirmPaneldarkBG, &btnReset, &btnKeepStreak, &clcikResetCloseTips})
    if (auto* button = ButtonOf(ref->Get())) button->onClick.RemoveAllListeners();
}

bool ResetConfirmPanel::Bind(Node& storagePanelRoot) {
  Node* root = storagePanelRoot.Find("**/ResetConfirmPanel");
  if (!root) {
    engine::Log::Error("ResetConfirmPanel: the play screen has no \"ResetConfirmPanel\"");
    return false;
  }
  root_ = root;
  bool complete = true;
  auto find = [&](engine::NodeRef& slot, const char* name) {
    slot = root->Find(std::string("**/") + name);
    if (!slot) {
      engine::Log::Error(std::string("ResetConfirmPanel: no node \"") + name + "\"");
      complete = false;
    }
  };
  find(ResetConfirmPaneldarkBG, "ResetConfirmPaneldarkBG");
  find(bestStreakNumber, "bestStreakNumber");
  find(currentStreakNumber, "currentStreakNumber");
  find(btnReset, "btnReset");
  find(btnKeepStreak, "btnKeepStreak");
  find(coinNumberText, "coinNumberText");
  find(clcikResetCloseTips, "clcikResetCloseTips");
  return complete;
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
