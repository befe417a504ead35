#pragma once
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DailyAdvert.h"

namespace stowlark {

// Sells one daily-advert offer (coins or fragments) for rewarded adverts,
// a few per local calendar day (DailyAdvertLimit). The reward itself is
// paid by AdRewards; the panel shows the slot, the adverts left today and
// flies each reward to the offer's counter. At the day's limit the advert
// button is grey and takes no taps; the count starts again on another day.
class DailyAdvertPanel : public engine::Panel {
 public:
  bool StepsAsideForPopups() const override { return true; }
  const DailyAdvert& Offer() const { return offer_; }

 protected:
  explicit DailyAdvertPanel(const DailyAdvert& offer) : offer_(offer) {}
  void OnInit(engine::PanelData* data) override;
  // The back key closes it (as its close button does).
  bool OnBack() override {
    Close();
    return true;
  }

 private:
  void ShowCount();
  void OnRewarded();

  const DailyAdvert& offer_;
  engine::Widget<engine::Node> source_;
  engine::Widget<engine::Text> balance_, amount_, buyCount_;
  engine::Widget<engine::Button> buy_, close_;
  engine::Widget<engine::Image> buyLook_;
};

// The get-coin panel ("GetCoinPanel").
class GetCoinPanel final : public DailyAdvertPanel {
 public:
  GetCoinPanel() : DailyAdvertPanel(DailyAdvert::Coins()) {}
};

// The get-decoration panel ("GetDecorationPanel").
class GetDecorationPanel final : public DailyAdvertPanel {
 public:
  GetDecorationPanel() : DailyAdvertPanel(DailyAdvert::Fragments()) {}
};

}  // namespace stowlark
