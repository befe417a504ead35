#pragma once
#include <string>
#include <vector>

#include "core/PlayerRecords.h"
#include "engine/panels/Panel.h"
#include "engine/ui/NodeRef.h"
#include "play/SettingSwitch.h"

namespace stowlark {

class PlayerDataSystem;

// The settings: music, sound and advert-tips switches (kept in the
// preferences), redeem codes from the packaged SDKConfig table (each pays its
// award set once per save, recorded in SDKData) and the credits page.
class SetPanel : public engine::Panel {
 public:
  static constexpr const char* voiceState = "voiceState";
  static constexpr const char* musicState = "musicState";
  static constexpr const char* CheckADTips = "chekADTips";
  static constexpr const char* kUsedCodeTip = "已领取该奖励";
  static constexpr const char* kWrongCodeTip = "CDK错误请确认输入内容，区分大小写";

  // One row of an award set: its picture, the slot it pays into and how much.
  struct AwardLine {
    const char* sprite;
    PlayerType type;
    int amount;
  };
  // The rows of award set `sdkAward` (1 or 4, 2, 3; any other number: none).
  static std::vector<AwardLine> AwardSet(int sdkAward);

  // Checks the text of the code field: opens the award sheet for an unused
  // code, else pops up why not.
  void Redeem();
  // Shows the award sheet of set `sdkAward` for code SDKID.
  void ShowAwardSheet(int sdkAward);

  std::string inputSDK;
  int SDKID = -1;

  SettingSwitch music, voice, adTips;
  engine::NodeRef toggleMusic, musicFrame, textMusicState, toggleVoice, voiceFrame, textVoiceState;
  engine::NodeRef toggleSetAddShowTips, tipsFrame, textTipsState;
  engine::NodeRef btnCDKEYFrame, btnSpecialThanks, btnClose;
  engine::NodeRef RedeemCodePanel, btnRedeemCodeDarkBG, btnRedeemSure, inputFrame;
  engine::NodeRef CDKAwardPanel, btnCDKDarkBG, awardExample, CDKAwardGenerator, btnCDKGetAward;
  engine::NodeRef CDKTipsText, SpecialThanksPanel, btnThanksDarkBG, creditsText;

 protected:
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override;

 private:
  void TakeAward(int code, const std::vector<AwardLine>& lines);
  void ShowTip(const std::string& message);
  void ClearCodeField();
  void FillCredits();

  PlayerDataSystem* playerDataSystem = nullptr;
  std::vector<engine::NodeRef> awardRows_;
};

}  // namespace stowlark
