#pragma once
#include <string>
#include <vector>

#include "core/PlayerRecords.h"
#include "engine/panels/Panel.h"
#include "engine/platform/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "play/AwardRow.h"
#include "play/SettingSwitch.h"

namespace stowlark {

class PlayerDataSystem;

// The settings: music, sound and advert-tips switches (kept in the
// preferences), the language (switched at once, kept in the preferences), redeem codes from the packaged SDKConfig table (each pays its
// award set once per save, recorded in SDKData) and the credits page.
class SetPanel : public engine::Panel {
 public:
  static constexpr const char* kUsedCodeTip = engine::N_("已领取该奖励");
  static constexpr const char* kWrongCodeTip = engine::N_("没有这个兑换码哦，检查一下再试试（注意大小写）");

  // One row of an award set: its picture, the slot it pays into and how much.
  struct AwardLine {
    const char* sprite;
    PlayerType type;
    int amount;
  };
  // The rows of award set `sdkAward` (1 or 4, 2, 3; any other number: none).
  static std::vector<AwardLine> AwardSet(int sdkAward);


 protected:
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override;

 private:
  // Checks the text of the code field: opens the award sheet for an unused
  // code, else pops up why not.
  void Redeem();
  // Shows the award sheet of set `sdkAward` for code `code`.
  void ShowAwardSheet(int code, int sdkAward);
  void TakeAward(int code, const std::vector<AwardLine>& lines);
  void ShowTip(const std::string& message);
  void CloseCodeEntry();
  void ClearCodeField();
  void FillCredits();

  PlayerDataSystem* playerDataSystem = nullptr;
  SettingSwitch music_, voice_, adTips_;
  engine::Widget<engine::Node> toggleMusic_, musicFrame_, textMusicState_, toggleVoice_, voiceFrame_, textVoiceState_;
  engine::Widget<engine::Node> toggleSetAddShowTips_, tipsFrame_, textTipsState_;
  engine::Widget<engine::Button> btnCDKEYFrame_, btnSpecialThanks_, btnClose_, btnLanguage_;
  engine::Widget<engine::Node> redeemSheet_, awardSheet_, creditsSheet_, awardGenerator_, tip_;
  engine::Widget<engine::Button> btnRedeemCodeDarkBG_, btnRedeemClose_, btnRedeemSure_, btnCDKDarkBG_, btnCDKGetAward_, btnThanksDarkBG_;
  engine::Widget<engine::InputField> codeField_;
  engine::Widget<engine::Text> creditsText_, tipText_;
  engine::Template<AwardRow> awardTemplate_;
  std::vector<AwardRow> awardRows_;
};

}  // namespace stowlark
