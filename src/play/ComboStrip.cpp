/*
 * Drives the title, combo badge and pack badge at the top of the play screen. Bind comes first,
 * then Start for the endless glow; ShowCombo and ShowPackBadge set picture, text and colours
 * before they start their tween sequences. The combo sequence is kept in comboFade_ so that a new
 * combo can cut the old one short, while the pack badge's sequence just hides its node at the end.
 */
#include "play/ComboStrip.h"

#include "engine/audio/AudioService.h"
#include "engine/panels/Panel.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/Target.h"
#include "play/UIViewSystem.h"
#include "engine/platform/Language.h"
#include "engine/ui/Translation.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;
using engine::Tweens;

namespace {

// The look of one combo level: badge and glow sprite names, and hex colours for the number and its
// outline.
struct ComboTier {
  const char* badge;
  const char* textColor;
  const char* outlineColor;
  const char* fx;
};

// Counts up to 2 take the first tier, 3 and 4 the second, and 5 or more the third.
ComboTier TierOf(int count) {
  if (count <= 2) return {"Combo1", "#ebffa1", "#2c5712", "ComboFX1"};
  if (count <= 4) return {"Combo2", "#98d4f5", "#2d83b2", "ComboFX2"};
  return {"Combo3", "#feea61", "#784a31", "ComboFX3"};
}

constexpr double kBadgeInSec = 0.3, kBadgeOutSec = 0.3;
// With the 0.4 s pop the combo badge lasts 5.2 s, as long as a packing
// still adds to the combo.
constexpr double kComboHoldSec = 4.5, kComboOutSec = 0.3;

}  // namespace

void ComboStrip::Bind(engine::Binder& b) {
  b(title_, "levelTitleText");
  b(strip_, "target");
  b(combo_, "Combo");
  b(comboBadge_, "Combo/comboimage");
  b(comboGlow_, "Combo/ComboFX");
  b(comboText_, "Combo/ComboText");
  b(comboOutline_, "Combo/ComboText");
  b(packBadge_, "compoundImage");
  b(packWord_, "compoundImage/compoundText");
  b(packWordOutline_, "compoundImage/compoundText");
}

void ComboStrip::AttachStrip() { target::AttachTo(Strip()); }

void ComboStrip::Start() {
  // Linear easing keeps the speed even where one turn of 2 seconds meets the next.
  Tweens::RotateZ(comboGlow_.GetNode(), 360.0f, 2.0, engine::RotateMode::FastBeyond360)
      ->SetEase(engine::Ease::Linear)
      ->SetLoops(-1, engine::LoopType::Restart);
}

void ComboStrip::Reset(const std::string& title) {
  title_->text = title;
  combo_.SetShown(false);
}

void ComboStrip::ShowCombo(int count) {
  const ComboTier tier = TierOf(count);
  comboText_->text = std::to_string(count);
  comboText_->color = UIViewSystem::GetColor(tier.textColor);
  comboOutline_->color = UIViewSystem::GetColor(tier.outlineColor);
  // Alphas go back to 1, as the last fade may have left them at or near 0.
  comboText_->SetAlpha(1);
  comboBadge_->sprite = tier.badge;
  comboBadge_->SetAlpha(1);
  comboGlow_->sprite = tier.fx;
  comboGlow_->SetAlpha(1);
  combo_.SetShown(true);

  // Otherwise the old fade would go on and hide the new badge before its time.
  if (comboFade_) comboFade_->Kill();
  Node& combo = combo_.GetNode();
  auto seq = Tweens::NewSequence();
  // The badge stays clear while a packing still adds to the combo, then
  // goes quickly: a slow fade left a faint ghost over the board for seconds.
  seq->Append(Tweens::Scale(combo, 1.2f, 0.2));
  seq->Append(Tweens::Scale(combo, 1.0f, 0.2));
  seq->AppendInterval(kComboHoldSec);
  seq->Append(Tweens::Fade(*comboBadge_, 0.0f, kComboOutSec)->SetEase(engine::Ease::OutQuad));
  seq->Join(Tweens::Fade(*comboGlow_, 0.0f, kComboOutSec)->SetEase(engine::Ease::OutQuad));
  seq->Join(Tweens::Fade(*comboText_, 0.0f, kComboOutSec)->SetEase(engine::Ease::OutQuad));
  seq->OnComplete([this, ref = combo_.Ref(), alive = owner_.AliveGuard()] {
    if (Node* c = ref.Get()) c->SetActive(false);
    // comboFade_ belongs to this object, so it is touched only while the screen is alive; the node
    // has its own ref check.
    if (alive()) comboFade_.reset();
  });
  comboFade_ = seq;
}

void ComboStrip::ShowPackBadge(int boxes) {
  // Any count other than 2 or 3 gets the top badge, so 4 and 7 look the same.
  const char* badge = boxes == 2 ? "Good" : boxes == 3 ? "Cool" : "Great";
  const char* voice = boxes == 2 ? "goodSound" : boxes == 3 ? "coolSound" : "greatSound";
  // The badge's word is a text over it, in the player's language, in the badge's colours.
  const char* word = boxes == 2 ? engine::N_("不错！") : boxes == 3 ? engine::N_("真酷！") : engine::N_("太棒了！");
  const char* face = boxes == 2 ? "#EBFFA1" : boxes == 3 ? "#D8F1FF" : "#FEEA61";
  const char* outline = boxes == 2 ? "#2C5712" : boxes == 3 ? "#2D83B2" : "#784A31";
  packBadge_->sprite = badge;
  engine::SetTranslatedText(*packWord_, word);
  packWord_->color = UIViewSystem::GetColor(face);
  // Set after the colour, whose assignment also replaces the alpha; the fade below starts from
  // here.
  packWord_->color.a = 0.0f;
  packWordOutline_->color = UIViewSystem::GetColor(outline);
  Node& node = packBadge_.GetNode();
  node.localScale = {0, 0};
  node.SetActive(true);
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Scale(node, 1.0f, kBadgeInSec));
  seq->Join(Tweens::Fade(*packBadge_, 1.0f, kBadgeInSec));
  seq->Join(Tweens::Fade(*packWord_, 1.0f, kBadgeInSec));
  // With 0.3 s in, 0.3 s held and 0.3 s out, the badge is gone after 0.9 s.
  seq->AppendInterval(0.3);
  seq->Append(Tweens::Scale(node, 1.5f, kBadgeOutSec));
  seq->Join(Tweens::Fade(*packBadge_, 0.0f, kBadgeOutSec));
  seq->Join(Tweens::Fade(*packWord_, 0.0f, kBadgeOutSec));
  seq->AppendCallback([ref = packBadge_.Ref()] {
    if (Node* c = ref.Get()) c->SetActive(false);
  });
  engine::AudioService::Instance().PlaySound(voice);
}

}  // namespace stowlark
