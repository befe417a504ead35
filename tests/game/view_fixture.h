/*
 * Gives a test its own copy of the game's files and a clock it moves by hand. Setup redirects the
 * asset and save paths before it resets the engine and installs the systems, so that what they
 * load comes from the temporary folder. Teardown resets first, while those paths still hold, and
 * then restores the packaged one. A derived fixture calls this SetUp first, then writes its
 * tables, then asks for systems.
 */
#pragma once
// A headless game for the screens' tests: fresh data and assets folders
// (the packaged tables, layouts, sprite catalogue and clips, with tables a
// test may rewrite), a fresh architecture with the game's systems, an empty
// UI and a host that steps whole frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameReset.h"
#include "support/PanelParts.h"
#include "core/JsonRecord.h"
#include "core/Stowlark.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/Stage.h"
#include "engine/assets/AnimationLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Node.h"
#include "play/PlayLayer.h"
#include "play/UIViewSystem.h"
#include "puzzle/PuzzleSystems.h"
#include "support/TempDataDir.h"

namespace gametest {

using stowlark::Json;
using testsupport::Part;

class ViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // A fixed seed makes random draws, such as icon offsets, the same on each run.
    engine::Random::Seed(7);
    // The assets path is shared by the whole process, so it is kept here for TearDown to put back.
    packagedDir_ = engine::Paths::AssetsDir();
    assets_ = data_.Path() / "assets";
    std::filesystem::create_directories(assets_);
    for (const char* dir : {"tables", "layouts"})
      std::filesystem::copy(packagedDir_ / dir, assets_ / dir, std::filesystem::copy_options::recursive);
    for (const char* file : {"sprites.json", "animations.json"})
      std::filesystem::copy_file(packagedDir_ / file, assets_ / file);
    engine::Paths::SetAssetsDir(assets_);
    save_ = data_.Path() / "save";
    std::filesystem::create_directories(save_);
    engine::Paths::SetDataDir(save_);
    // Drops preferences held from the previous save folder; it must follow SetDataDir.
    engine::Preferences::Reload();
    ResetEngine();
    stowlark::InstallPuzzleSystems();
    stowlark::RegisterPlayLayer();
  }

  void TearDown() override {
    ResetEngine();
    engine::Paths::SetAssetsDir(packagedDir_);
    engine::Log::SetEcho(true);
  }

  static void ResetEngine() { testsupport::ResetGameState(); }

  // A failed assertion here leaves this helper, not the calling test.
  void WriteTable(const std::string& name, const Json& rows) {
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(assets_ / "tables" / (name + ".json"), rows.dump()));
  }

  // Rewrites one slot of the packaged player table (before the first start).
  void StartSlot(int type, int value) {
    // A type that is not in the table leaves the slots unchanged.
    auto text = engine::FileSystem::ReadFile(assets_ / "tables" / "PlayerData.json");
    ASSERT_TRUE(text);
    Json slots = Json::parse(*text);
    for (auto& s : slots)
      if (s["PlayerDataType"] == type) s["PlayerPrice"] = value;
    WriteTable("PlayerData", slots);
  }

  template <typename T>
  T& System() {
    return stowlark::Stowlark::Interface().GetSystem<T>();
  }

  engine::Node& CommonLayer() { return engine::PanelService::Instance().LayerNode(engine::Layer::Common); }
  engine::Node* Find(const std::string& path) { return engine::Stage::Root().Find(path); }

  // The closing frame lets destruction queued by the tap take effect before the caller looks.
  void Tap(engine::Node& node) {
    engine::Stage::PointerDown(node.WorldCenter());
    engine::Stage::PointerUp(node.WorldCenter());
    host_.Step();
  }

  // Children that are not on their way out.
  static std::vector<engine::Node*> LiveChildren(const engine::Node& parent) {
    std::vector<engine::Node*> out;
    for (auto& c : parent.Children())
      if (!c->IsDestroyQueued()) out.push_back(c.get());
    return out;
  }

  // Declared first and so destroyed last: the folder outlives the host.
  testsupport::TempDataDir data_;
  std::filesystem::path packagedDir_, assets_, save_;
  engine::HeadlessHost host_{720, 1560};
};

}  // namespace gametest
