/*
 * Runs the settings screen: three switches, the credits page and the entry of gift codes. Typing
 * keeps inputSDK in step with the field; Redeem looks that text up among the configured codes and
 * opens the award sheet or shows a tip. The sheet's button then pays the rewards into the player's
 * slots, marks the code used and sends pictures flying to the main menu's counters. SDKID carries
 * the matched code's index from Redeem to the sheet. The code entry stays open beneath the award
 * sheet, which is why the back key closes them one at a time.
 */
#include "shell/SetPanel.h"

#include <nlohmann/json.hpp>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/assets/AssetPackage.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetAccess.h"
#include "play/UIViewSystem.h"
#include "play/commands/ShowPopUpCommand.h"

namespace stowlark {

namespace {

template <typename T>
T* Get(const engine::NodeRef& node) {
  return engine::ComponentIn<T>(node.Get());
}

void SetShown(const engine::NodeRef& node, bool shown) {
  // An unbound widget is skipped, so a layout lacking one part still opens.
  if (node) node->SetActive(shown);
}

// The main menu's counter of that name, where granted rewards fly to.
engine::Node* MainMenuCounter(const char* name) {
  // Looked up by name at each use, since the menu need not be open. Null tells the caller to leave
  // out the flight.
  engine::Panel* menu = engine::PanelService::Instance().Get("MainPanel");
  return menu ? menu->Root().Find(std::string("**/") + name) : nullptr;
}

}  // namespace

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
  Bind(toggleMusic, "toggleMusic");
  Bind(musicFrame, "musicFrame");
  Bind(textMusicState, "textMusicState");
  Bind(toggleVoice, "toggleVoice");
  Bind(voiceFrame, "voiceFrame");
  Bind(textVoiceState, "textVoiceState");
  Bind(toggleSetAddShowTips, "toggleSetAddShowTips");
  Bind(tipsFrame, "tipsFrame");
  Bind(textTipsState, "textTipsState");
  Bind(btnCDKEYFrame, "btnCDKEYFrame");
  Bind(btnSpecialThanks, "btnSpecialThanks");
  Bind(btnClose, "btnClose");
  Bind(RedeemCodePanel, "RedeemCodePanel");
  Bind(btnRedeemCodeDarkBG, "btnRedeemCodeDarkBG");
  Bind(btnRedeemSure, "btnRedeemSure");
  Bind(inputFrame, "inputFrame");
  Bind(CDKAwardPanel, "CDKAwardPanel");
  Bind(btnCDKDarkBG, "btnCDKDarkBG");
  Bind(awardExample, "awardExample");
  Bind(CDKAwardGenerator, "CDKAwardGenerator");
  Bind(btnCDKGetAward, "btnCDKGetAward");
  Bind(CDKTipsText, "CDKTipsText");
  Bind(SpecialThanksPanel, "SpecialThanksPanel");
  Bind(btnThanksDarkBG, "btnThanksDarkBG");
  Bind(creditsText, "creditsText");

  // 1. Close and the credits page.
  OnClick(btnClose.Get(), [this] { Close(); });
  SetShown(SpecialThanksPanel, false);
  OnClick(btnSpecialThanks.Get(), [this] { SetShown(SpecialThanksPanel, true); });
  OnClick(btnThanksDarkBG.Get(), [this] { SetShown(SpecialThanksPanel, false); }, engine::ClickSound::None);
  FillCredits();
  // 2. The code entry.
  OnClick(btnCDKEYFrame.Get(), [this] {
    SetShown(RedeemCodePanel, true);
    if (auto* field = Get<engine::InputField>(inputFrame)) field->Focus();
  });
  // 3. The audio switches: the music one clicks, the sound one does not.
  music.BindMusic(toggleMusic.Get(), musicFrame.Get(), textMusicState.Get());
  voice.BindVoice(toggleVoice.Get(), voiceFrame.Get(), textVoiceState.Get());
  music.Start(true);
  voice.Start(false);
  // 4. The two sheets, each hidden by its background; the code field.
  SetShown(RedeemCodePanel, false);
  OnClick(
      btnRedeemCodeDarkBG.Get(),
      [this] {
        // Focus is dropped before the sheet is hidden, so typing does not go on into a field no
        // one can see.
        if (auto* field = Get<engine::InputField>(inputFrame)) field->Unfocus();
        SetShown(RedeemCodePanel, false);
      },
      engine::ClickSound::None);
  SetShown(CDKAwardPanel, false);
  OnClick(btnCDKDarkBG.Get(), [this] { SetShown(CDKAwardPanel, false); }, engine::ClickSound::None);
  // Only a pattern for the rows: ShowAwardSheet clones it and activates the clones.
  SetShown(awardExample, false);
  if (auto* field = Get<engine::InputField>(inputFrame)) {
    field->onValueChanged.RemoveAllListeners();
    field->onValueChanged.AddListener([this](const std::string& text) { inputSDK = text; });
    // The listener reports changes only, so text already in the field is copied once here.
    inputSDK = field->Text();
  }
  OnClick(btnRedeemSure.Get(), [this] { Redeem(); });
  // 5. The tip, and whether advert offers ask first.
  SetShown(CDKTipsText, false);
  adTips.Bind(toggleSetAddShowTips.Get(), tipsFrame.Get(), textTipsState.Get(), SettingSwitch::kAdTips);
  adTips.Start(true);
}

// Each press closes one thing. With the award sheet open over the code entry, the first press
// hides the sheet, the second the entry and the third closes the panel. It returns true in every
// case, as the key has been used.
bool SetPanel::OnBack() {
  // The topmost sheet goes first, then the panel.
  if (SpecialThanksPanel && SpecialThanksPanel->ActiveSelf()) {
    SetShown(SpecialThanksPanel, false);
  } else if (CDKAwardPanel && CDKAwardPanel->ActiveSelf()) {
    SetShown(CDKAwardPanel, false);
  } else if (RedeemCodePanel && RedeemCodePanel->ActiveSelf()) {
    if (auto* field = Get<engine::InputField>(inputFrame)) field->Unfocus();
    SetShown(RedeemCodePanel, false);
  } else {
    Close();
  }
  return true;
}

// The index of the matching text is also the index into the award rows and the saved states, so
// the three lists must keep the same order. The comparison is exact, and if a code is listed twice
// the first entry decides.
void SetPanel::Redeem() {
  const std::string t = inputSDK;
  const auto& codes = playerDataSystem->SDKConfigString;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != t) continue;
    // A code lacking a saved state or an award row cannot be paid out, so it leaves the loop and
    // is answered as a wrong code.
    if (i >= playerDataSystem->SDKDataBindable.size() || i >= playerDataSystem->SDKConfig.size()) break;
    SDKID = static_cast<int>(i);
    if (!playerDataSystem->SDKDataBindable[i]->SDKState.Value()) {
      ShowAwardSheet(playerDataSystem->SDKConfig[i].SDKAward);
    } else {
      // The field keeps its text here, whereas a wrong code clears it.
      ShowTip(kUsedCodeTip);
    }
    return;
  }
  ClearCodeField();
  ShowTip(kWrongCodeTip);
}

void SetPanel::ShowAwardSheet(int sdkAward) {
  SetShown(CDKAwardPanel, true);
  engine::Node* rows = CDKAwardGenerator.Get();
  if (rows) rows->DestroyAllChildren();
  // Cleared together with the nodes, because TakeAward pairs awardRows_[i] with lines[i] and old
  // rows would shift the pairs.
  awardRows_.clear();
  const std::vector<AwardLine> lines = AwardSet(sdkAward);
  if (rows && awardExample) {
    for (const AwardLine& line : lines) {
      engine::Node* row = awardExample->Clone(rows);
      row->SetActive(true);
      awardRows_.push_back(row);
      if (engine::Node* picture = row->Find("propImage"))
        if (auto* image = picture->GetComponent<engine::Image>()) UIViewSystem::Instance().SetSprite(*image, line.sprite);
      engine::SetText(row->Find("propNumber"), std::to_string(line.amount));
    }
  }
  // The button captures copies of the index and the lines, so it pays what this sheet showed even
  // if SDKID changes later.
  const int code = SDKID;
  OnClick(btnCDKGetAward.Get(), [this, code, lines] { TakeAward(code, lines); });
}

void SetPanel::TakeAward(int code, const std::vector<AwardLine>& lines) {
  // The rewards first, then the code marked used: a game killed between the
  // writes keeps what the player earned (the code may be taken once more).
  engine::Node* coinSource = nullptr;
  engine::Node* fragmentSource = nullptr;
  // Finds the rows the flights start from. For id 3, row 0 is the coin source and no line is a
  // Decoration, so fragmentSource stays null and no fragments fly.
  for (size_t i = 0; i < lines.size() && i < awardRows_.size(); ++i) {
    if (lines[i].type == PlayerType::Coin) coinSource = awardRows_[i].Get();
    if (lines[i].type == PlayerType::Decoration) fragmentSource = awardRows_[i].Get();
  }
  for (const AwardLine& line : lines) {
    auto& slot = playerDataSystem->Price(line.type);
    // Adds to the value held now, not to one read when the sheet opened, so currency gained
    // meanwhile is kept.
    slot.SetValue(slot.Value() + line.amount);
  }
  if (code >= 0 && code < static_cast<int>(playerDataSystem->SDKDataBindable.size()))
    playerDataSystem->SDKDataBindable[code]->SDKState.SetValue(true);
  auto& view = UIViewSystem::Instance();
  // The flight is only for show: with the menu closed or the row missing, the reward has already
  // been credited above. It starts before the sheet is hidden, while its row is still on screen.
  if (engine::Node* target = MainMenuCounter("textCoinNumber"); target && coinSource)
    view.CurrencyPlayAnimation(*coinSource, *target, CurrencyType::Coin);
  if (engine::Node* target = MainMenuCounter("textDecorationFragmentsNumber"); target && fragmentSource)
    view.CurrencyPlayAnimation(*fragmentSource, *target, CurrencyType::Decoration);
  SetShown(CDKAwardPanel, false);
  ClearCodeField();
}

void SetPanel::ShowTip(const std::string& message) {
  engine::Node* tip = CDKTipsText.Get();
  if (!tip) return;
  engine::SetText(tip->Find("textTIps"), message);
  // A tip on its way keeps going with the new text.
  if (tip->ActiveSelf()) return;
  // Reached only when the tip is hidden, so a second pop-up is not started on a node that is
  // already showing one.
  Stowlark::Interface().SendCommand(ShowPopUpCommand(*tip));
}

void SetPanel::ClearCodeField() {
  if (auto* field = Get<engine::InputField>(inputFrame)) field->SetText("");
  // Cleared directly as well, so the stored code is empty even when there is no input field to
  // report the change.
  inputSDK.clear();
}

void SetPanel::FillCredits() {
  auto text = engine::AssetPackage::DefaultPackage().Read("credits/credits.json");
  // Parsing without exceptions turns missing or broken text into a discarded value, which fails
  // the is_object test. That test must come first, as indexing by key needs an object.
  auto doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (!doc.is_object() || !doc["credits"].is_array()) {
    engine::Log::Error("SetPanel: credits/credits.json is missing or does not parse");
    return;
  }
  std::string out;
  for (const auto& entry : doc["credits"]) {
    if (!entry.is_object()) continue;
    if (!out.empty()) out += "\n\n";
    out += "<color=#D65A4C>" + entry.value("title", std::string()) + "</color>\n" + entry.value("role", std::string());
    // Optional lines: an absent or empty key adds nothing, so no blank line appears inside an
    // entry.
    for (const char* key : {"copyright", "licence"}) {
      const std::string line = entry.value(key, std::string());
      if (!line.empty()) out += "\n" + line;
    }
  }
  // The licence texts themselves ship beside the fonts in the package.
  out += "\n\n<color=#9A8F83>许可证全文随游戏附带（credits 文件夹）</color>";
  engine::SetText(creditsText.Get(), out);
}

}  // namespace stowlark
