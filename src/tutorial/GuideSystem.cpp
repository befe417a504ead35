/*
 * Keeps the tutorial's dialogue lines grouped by step and owns the hook set of the open play
 * screen. OnInit loads the table through the storage utility and hands the rows to SetGuideConfig,
 * which must succeed before Lines has anything to return.
 */
#include "tutorial/GuideSystem.h"

#include <memory>

#include "core/JsonRecordIO.h"
#include "core/StorageRecords.h"
#include "core/Stowlark.h"
#include "tutorial/GuidePlayHooks.h"

namespace stowlark {

GuideSystem::GuideSystem() = default;
GuideSystem::~GuideSystem() = default;

// Replacing or clearing the set destroys the previous one, so raw pointers from PlayHooks() end
// here.
void GuideSystem::SetPlayHooks(std::unique_ptr<GuidePlayHooks> hooks) { playHooks_ = std::move(hooks); }

void GuideSystem::Install() {
  Stowlark::Provide<GuideSystem>();
}

void GuideSystem::OnInit() {
  _storage = &GetUtility<IStorage>();
  SetGuideConfig(_storage->LoadTable<std::vector<GuideConfig>>("GuideConfig"));
}

void GuideSystem::SetGuideConfig(const std::vector<GuideConfig>& rows) {
  std::map<int, std::vector<std::string>> byStep;
  for (const auto& row : rows) byStep[row.GuideID].push_back(row.GuideString);
  // A step without lines could never start; the tutorial would stop there.
  for (int step = kFirstStep; step <= kLastStep; ++step)
    if (byStep[step].empty())
      throw TableError("packaged table \"GuideConfig\" has no line for step " + std::to_string(step));
  // Assigned only after the check, so a throw leaves the earlier lines in place.
  GuideConfigList = std::move(byStep);
}

const std::vector<std::string>& GuideSystem::Lines(int guideId) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<std::string> none;
  auto it = GuideConfigList.find(guideId);
  return it == GuideConfigList.end() ? none : it->second;
}

}  // namespace stowlark

namespace stowlark {

STOWLARK_JSON_RECORD(GuideConfig, GuideID, GuideString)

}  // namespace stowlark
