#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IStorage.h"
#include "core/JsonRecord.h"
#include "engine/framework/Architecture.h"
#include "engine/framework/BindableProperty.h"

namespace stowlark {

class GuidePlayHooks;

// One dialogue line of the packaged table "GuideConfig".
struct GuideConfig {
  int GuideID = 0;          // the tutorial step the line belongs to
  std::string GuideString;  // the line; rich-text tags allowed
};
STOWLARK_JSON_RECORD_DECLARE(GuideConfig)

// The tutorial's lines by step and the step the player has reached; the
// guide panel and the play screen's hooks read it.
class GuideSystem : public engine::System {
 public:
  static constexpr int kFirstStep = 1;
  static constexpr int kLastStep = 9;

  // Installs the system in its place of Stowlark's order.
  static void Install();

  // Loads the table; throws TableError when a step has no lines.
  void OnInit() override;
  // Groups the rows by step, each step's lines in table order.
  void SetGuideConfig(const std::vector<GuideConfig>& rows);
  // The lines of a step (empty for an unknown step).
  const std::vector<std::string>& Lines(int guideId) const;

  GuideSystem();
  ~GuideSystem() override;

  // The guide's hooks on the open play screen of a new player, or null.
  GuidePlayHooks* PlayHooks() const { return playHooks_.get(); }
  void SetPlayHooks(std::unique_ptr<GuidePlayHooks> hooks);

  std::map<int, std::vector<std::string>> GuideConfigList;
  // The step whose pointing phase was reached or whose target was tapped; 0 before the first.
  engine::BindableProperty<int> GuideStepNumber{0};

 private:
  IStorage* _storage = nullptr;
  std::unique_ptr<GuidePlayHooks> playHooks_;
};

}  // namespace stowlark
