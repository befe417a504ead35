#include "shell/SetPanel.h"

#include <nlohmann/json.hpp>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/assets/AssetPackage.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Translation.h"
#include "play/ScreenAnchors.h"
#include "play/UIViewSystem.h"
#include "play/commands/ShowPopUpCommand.h"

namespace stowlark {

// Maps an award id to its rewards. Id 3, for instance, gives 200 coins, one BackProp and one
// RefreshProp, while ids 1 and 4 share a set. An unknown id gives an empty list, so the sheet
// opens without rows.
std::vector<SetPanel::AwardLine> SetPanel::AwardSet(int sdkAward) {
  switch (sdkAward) {
    case 1:
    case 4: return {{"coinIMG", PlayerType::Coin, 500}, {"decorationFragments", PlayerType::Decoration, 10}};
    case 2: return {{"coinIMG", PlayerType::Coin, 500}, {"decorationFragments", PlayerType::Decoration, 20}};
    case 3:
      return {{"coinIMG", PlayerType::Coin, 200},
              {"backPropIMG", PlayerType::BackProp, 1},
              {"refreshPropIMG", PlayerType::RefreshProp, 1}};
    default: return {};
  }
}

void SetPanel::OnInit(engine::PanelData*) {
  playerDataSystem = &Stowlark::Interface().GetSystem<PlayerDataSystem>();
  Bind(toggleMusic_, "toggleMusic");
  Bind(musicFrame_, "musicFrame");
  Bind(textMusicState_, "textMusicState");
  Bind(toggleVoice_, "toggleVoice");
  Bind(voiceFrame_, "voiceFrame");
  Bind(textVoiceState_, "textVoiceState");
  Bind(toggleSetAddShowTips_, "toggleSetAddShowTips");
  Bind(tipsFrame_, "tipsFrame");
  Bind(textTipsState_, "textTipsState");
  Bind(btnCDKEYFrame_, "btnCDKEYFrame");
  Bind(btnSpecialThanks_, "btnSpecialThanks");
  Bind(btnClose_, "btnClose");
  Bind(btnLanguage_, "btnLanguage");
  Bind(redeemSheet_, "RedeemCodePanel");
  Bind(btnRedeemCodeDarkBG_, "btnRedeemCodeDarkBG");
  Bind(btnRedeemClose_, "btnRedeemClose");
  Bind(btnRedeemSure_, "btnRedeemSure");
  Bind(codeField_, "inputFrame");
  Bind(awardSheet_, "CDKAwardPanel");
  Bind(btnCDKDarkBG_, "btnCDKDarkBG");
  Bind(awardTemplate_, "awardExample");
  Bind(awardGenerator_, "CDKAwardGenerator");
  Bind(btnCDKGetAward_, "btnCDKGetAward");
  Bind(tip_, "CDKTipsText");
  Bind(tipText_, "textTIps");
  Bind(creditsSheet_, "SpecialThanksPanel");
  Bind(btnThanksDarkBG_, "btnThanksDarkBG");
  Bind(creditsText_, "creditsText");
  if (!MissingBindings().empty()) return;

  // 1. Close and the credits page.
  OnClick(btnClose_, [this] { Close(); });
  creditsSheet_.SetShown(false);
  OnClick(btnSpecialThanks_, [this] { creditsSheet_.SetShown(true); });
  OnClick(btnThanksDarkBG_, [this] { creditsSheet_.SetShown(false); });
  FillCredits();
  // The language: the next one the game speaks, every open screen at once.
  OnClick(btnLanguage_, [] { engine::Language::Choose(engine::Language::After(engine::Language::Current())); });
  // 2. The code entry.
  OnClick(btnCDKEYFrame_, [this] {
    redeemSheet_.SetShown(true);
    codeField_->Focus();
  });
  // 3. The audio switches: the music one clicks, the sound one does not.
  music_.BindMusic(&toggleMusic_.GetNode(), &musicFrame_.GetNode(), &textMusicState_.GetNode());
  voice_.BindVoice(&toggleVoice_.GetNode(), &voiceFrame_.GetNode(), &textVoiceState_.GetNode());
  music_.Start(true);
  voice_.Start(false);
  // 4. The two sheets, each hidden by its background; the code field.
  redeemSheet_.SetShown(false);
  OnClick(btnRedeemCodeDarkBG_, [this] { CloseCodeEntry(); });
  OnClick(btnRedeemClose_, [this] { CloseCodeEntry(); });
  awardSheet_.SetShown(false);
  OnClick(btnCDKDarkBG_, [this] { awardSheet_.SetShown(false); });
  OnClick(btnRedeemSure_, [this] { Redeem(); });
  // 5. The tip, and whether advert offers ask first.
  tip_.SetShown(false);
  adTips_.Bind(&toggleSetAddShowTips_.GetNode(), &tipsFrame_.GetNode(), &textTipsState_.GetNode(),
               SettingSwitch::kAdTips);
  adTips_.Start(true);
}

bool SetPanel::OnBack() {
  // The topmost sheet goes first, then the panel.
  if (creditsSheet_.IsShown()) {
    creditsSheet_.SetShown(false);
  } else if (awardSheet_.IsShown()) {
    awardSheet_.SetShown(false);
  } else if (redeemSheet_.IsShown()) {
    CloseCodeEntry();
  } else {
    Close();
  }
  return true;
}

void SetPanel::CloseCodeEntry() {
  codeField_->Unfocus();
  redeemSheet_.SetShown(false);
}

void SetPanel::Redeem() {
  const std::string t = codeField_->Text();
  const auto& codes = playerDataSystem->SDKConfigString;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != t) continue;
    if (i >= playerDataSystem->SDKDataBindable.size() || i >= playerDataSystem->SDKConfig.size()) break;
    if (!playerDataSystem->SDKDataBindable[i]->SDKState.Value()) {
      ShowAwardSheet(static_cast<int>(i), playerDataSystem->SDKConfig[i].SDKAward);
    } else {
      // The next code is typed into an empty field, not after this one.
      ClearCodeField();
      ShowTip(engine::Tr(kUsedCodeTip));
    }
    return;
  }
  ClearCodeField();
  ShowTip(engine::Tr(kWrongCodeTip));
}

void SetPanel::ShowAwardSheet(int code, int sdkAward) {
  awardSheet_.SetShown(true);
  awardGenerator_->DestroyAllChildren();
  awardRows_.clear();
  const std::vector<AwardLine> lines = AwardSet(sdkAward);
  for (const AwardLine& line : lines) {
    AwardRow row = awardTemplate_.Make(awardGenerator_.GetNode());
    UIViewSystem::Instance().SetSprite(*row.picture, line.sprite);
    row.amount->text = std::to_string(line.amount);
    awardRows_.push_back(row);
  }
  OnClick(btnCDKGetAward_, [this, code, lines] { TakeAward(code, lines); });
}

void SetPanel::TakeAward(int code, const std::vector<AwardLine>& lines) {
  // The rewards first, then the code marked used: a game killed between the
  // writes keeps what the player earned (the code may be taken once more).
  auto& view = UIViewSystem::Instance();
  for (size_t i = 0; i < lines.size(); ++i) {
    playerDataSystem->Add(lines[i].type, lines[i].amount);
    // Coins and fragments fly from their row to the menu's counter.
    const bool counted = lines[i].type == PlayerType::Coin || lines[i].type == PlayerType::Decoration;
    const CurrencyType flight = lines[i].type == PlayerType::Coin ? CurrencyType::Coin : CurrencyType::Decoration;
    if (engine::Node* target = counted ? view.Anchors().Find(CounterOf(flight)) : nullptr)
      view.CurrencyPlayAnimation(awardRows_.at(i).root.GetNode(), *target, flight);
  }
  if (code >= 0 && code < static_cast<int>(playerDataSystem->SDKDataBindable.size()))
    playerDataSystem->SDKDataBindable[code]->SDKState.SetValue(true);
  awardSheet_.SetShown(false);
  ClearCodeField();
}

void SetPanel::ShowTip(const std::string& message) {
  tipText_->text = message;
  // A tip on its way keeps going with the new text.
  if (tip_.IsShown()) return;
  Stowlark::Interface().SendCommand(ShowPopUpCommand(tip_.GetNode()));
}

void SetPanel::ClearCodeField() { codeField_->SetText(""); }

void SetPanel::FillCredits() {
  auto text = engine::AssetPackage::DefaultPackage().Read("credits/credits.json");
  auto doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (!doc.is_object() || !doc["credits"].is_array()) {
    engine::Log::Error("SetPanel: credits/credits.json is missing or does not parse");
    return;
  }
  // Made again in the player's language when it changes.
  engine::SetTextSource(&creditsText_.GetNode(), [entries = doc["credits"]] {
    std::string out;
    for (const auto& entry : entries) {
      if (!entry.is_object()) continue;
      if (!out.empty()) out += "\n\n";
      out += "<color=#D65A4C>" + engine::Tr(entry.value("title", std::string())) + "</color>\n" +
             engine::Tr(entry.value("role", std::string()));
      for (const char* key : {"copyright", "licence"}) {
        const std::string line = entry.value(key, std::string());
        if (!line.empty()) out += "\n" + line;
      }
    }
    // The licence texts themselves ship beside the fonts in the package.
    return out + "\n\n<color=#9A8F83>" + engine::Tr("许可证全文随游戏附带（credits 文件夹）") + "</color>";
  });
}

}  // namespace stowlark
