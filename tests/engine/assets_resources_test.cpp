/*
 * Checks how sprites, package files and panel layouts are read from an assets folder. Tests that
 * need files write small ones into a TempAssets folder, which serves as the default package until
 * the test ends, and then ask Resources or AssetPackage for them. LogCapture gathers what is
 * logged meanwhile, so that a failure can be checked for its reason and for how often it is told.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/Resources.h"
#include "engine/assets_temp_package.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Collects warning lines while alive.
class LogCapture {
 public:
  LogCapture() {
    Log::SetEcho(false);
    // The sink holds this object's address, so it has to come off before lines is destroyed. The
    // level is ignored: whatever reaches the sink is kept.
    Log::SetSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  // Leaves no sink at all rather than an earlier one, so captures must not be nested.
  ~LogCapture() {
    Log::SetSink(nullptr);
    Log::SetEcho(true);
  }
  // Counts lines, not occurrences: a line that holds the part twice still adds 1.
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

// One sprite drawn from a file, one from an emoji, and one with neither, which is turned down on
// lookup.
const char* kSprites = R"({"sprites": {
  "btnStart": {"file": "sprites/btnStart.svg", "w": 200, "h": 96},
  "sock": {"emoji": "🧦", "w": 128, "h": 128},
  "broken": {"w": 1, "h": 1}}})";

TEST(Resources, SpritesComeFromTheCatalogueAndMissingOnesAreLoggedOnce) {
  TempAssets assets;
  assets.Write("sprites.json", kSprites);
  LogCapture log;
  auto start = Resources::Sprite("btnStart");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->file, "sprites/btnStart.svg");
  EXPECT_FALSE(start->IsEmoji());
  EXPECT_EQ(start->w, 200);
  auto sock = Resources::Sprite("sock");
  ASSERT_TRUE(sock);
  EXPECT_EQ(sock->emoji, "🧦");
  EXPECT_FALSE(Resources::Sprite("broken"));  // neither file nor emoji
  EXPECT_FALSE(Resources::Sprite("nope"));
  EXPECT_FALSE(Resources::Sprite("nope"));
  EXPECT_FALSE(Resources::Sprite(""));
  // Two misses of the same name give one line, while asking for an empty name gives none.
  EXPECT_EQ(log.Count("\"nope\" not found"), 1);
  EXPECT_EQ(log.Count("\"\""), 0);
}

TEST(Resources, NativeSizeComesFromTheCatalogue) {
  TempAssets assets;
  assets.Write("sprites.json", kSprites);
  auto node = Node::Create("n");
  auto& image = node->AddComponent<Image>();
  image.sprite = "btnStart";
  Resources::SetNativeSize(image);
  EXPECT_EQ(node->Size(), (Vec2{200, 96}));
  // A name the catalogue lacks leaves the node at the size it had instead of shrinking it to zero.
  image.sprite = "unknown";
  Resources::SetNativeSize(image);
  EXPECT_EQ(node->Size(), (Vec2{200, 96}));
}

// A damaged catalogue is read as far as it goes: entries with fields of the
// wrong type are skipped or read as absent, never thrown on.
TEST(Resources, ACatalogueWithWrongFieldTypesIsReadWithoutThrowing) {
  struct Case {
    const char* text;
    // Whether the text yields a catalogue at all. One whose entries are all unusable still counts
    // as read.
    bool read;
    // The entries that survive, in the sorted order in which the map yields them.
    std::vector<std::string> names;
  };
  // In the first row the bad width and height do not cost the sprite its place, because its file
  // is good. In the second, a file of 7 leaves "a" with neither file nor emoji, so only "b" stays.
  const std::vector<Case> cases = {
      {R"({"sprites": {"a": {"file": "a.svg", "w": "12", "h": null}}})", true, {"a"}},
      {R"({"sprites": {"a": {"file": 7}, "b": {"emoji": "🐱", "w": 10}}})", true, {"b"}},
      {R"({"sprites": {"a": [1, 2], "b": "x"}})", true, {}},
      {R"({"sprites": []})", false, {}},
      {R"([1, 2])", false, {}},
      {R"(not json)", false, {}},
  };
  for (const Case& c : cases) {
    std::string why;
    std::optional<std::map<std::string, engine::SpriteEntry>> sprites;
    ASSERT_NO_THROW(sprites = Resources::ParseSprites(c.text, &why)) << c.text;
    ASSERT_EQ(sprites.has_value(), c.read) << c.text;
    if (!sprites) {
      // A refusal has to say why, and it leaves no map to look into.
      EXPECT_FALSE(why.empty()) << c.text;
      continue;
    }
    std::vector<std::string> names;
    for (auto& [name, entry] : *sprites) names.push_back(name);
    EXPECT_EQ(names, c.names) << c.text;
  }
}

TEST(AssetPackage, RefusesNamesThatLeaveThePackage) {
  TempAssets assets;
  assets.Write("tables/A.json", "[1]");
  auto& package = AssetPackage::DefaultPackage();
  EXPECT_EQ(package.Name(), "DefaultPackage");
  EXPECT_EQ(package.Read("tables/A.json"), std::optional<std::string>("[1]"));
  EXPECT_EQ(package.MakeReader()("tables/A.json"), std::optional<std::string>("[1]"));
  // These names climb out, start at the root, are empty or carry a drive letter. "tables/../../x"
  // goes one folder down and two up, so it ends outside although it starts inside.
  for (const char* bad : {"../secret", "tables/../../x", "/etc/passwd", "", "C:x"}) {
    EXPECT_FALSE(AssetPackage::IsSafeName(bad)) << bad;
    EXPECT_FALSE(package.Read(bad)) << bad;
  }
  // A proper name with no file behind it also gives an empty result.
  EXPECT_FALSE(package.Read("tables/Missing.json"));
}

// Some values here are names to be resolved while building: "check" and "content" mean child nodes
// of the node that carries the component, and "StartButton" means another layout file.
const char* kPanel = R"({
  "name": "SamplePanel", "anchors": "stretch",
  "components": [{"type": "Image", "sprite": "bg", "color": "#FFEEDD", "raycastTarget": false,
                  "material": {"shader": "ART/Shader/UnlitOutline", "floats": {"_OutlineWidth": 2},
                               "colors": {"_OutlineColor": "#FF000080"}}}],
  "children": [
    {"name": "title", "anchors": "top", "pos": [0, -80], "size": [400, 60],
     "components": [{"type": "Text", "text": "<b>Hi</b>", "fontSize": 40, "alignment": "UpperLeft", "color": "#112233"},
                    {"type": "Text2DOutline", "color": "#FFFFFF", "width": 3}]},
    {"name": "toggle", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": "check", "clickSound": ""}],
     "children": [{"name": "check"}]},
    {"name": "list", "size": [300, 300], "components": [{"type": "ScrollView", "content": "content", "vertical": true, "horizontal": false}],
     "children": [{"name": "content", "components": [{"type": "GridLayout", "cellSize": [90, 90], "spacing": [10, 10],
                                                      "constraint": "FixedColumnCount", "constraintCount": 3}]}]},
    {"name": "start", "layout": "StartButton", "pos": [0, 100]}
  ]})";

// Its own name is "btn" and it gives no position; the panel that includes it supplies "start" and
// [0, 100].
const char* kButton = R"({"name": "btn", "size": [200, 96],
  "components": [{"type": "Image", "sprite": "btnStart"}, {"type": "Button", "interactable": false}]})";

TEST(Layouts, BuildTheDescribedTree) {
  TempAssets assets;
  // Both files must be there before the panel is built, because its last child pulls in the
  // second.
  assets.Write("layouts/SamplePanel.json", kPanel);
  assets.Write("layouts/StartButton.json", kButton);
  auto tree = Resources::Template("SamplePanel");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->name, "SamplePanel");
  EXPECT_EQ(tree->anchorMax, (Vec2{1, 1}));
  auto* bg = tree->GetComponent<Image>();
  ASSERT_TRUE(bg);
  EXPECT_FALSE(bg->raycastTarget);
  // A colour written without alpha comes back fully opaque, with FF added.
  EXPECT_EQ(bg->color.ToHex(), "#FFEEDDFF");
  ASSERT_TRUE(bg->material);
  EXPECT_EQ(bg->material->shader, "ART/Shader/UnlitOutline");
  EXPECT_EQ(bg->material->GetFloat("_OutlineWidth"), 2);
  EXPECT_EQ(bg->material->GetColor("_OutlineColor").ToHex(), "#FF000080");
  // A grey look goes on the image's own copy, not on the shared material.
  auto shared = bg->material;
  // OwnMaterial gives the image another material, while the pointer kept above still leads to the
  // one it had before.
  bg->OwnMaterial().SetFloat("_Gray", 1);
  EXPECT_FALSE(shared->HasFloat("_Gray"));
  EXPECT_EQ(bg->material->GetFloat("_Gray"), 1);

  Node* title = tree->Find("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->anchoredPosition, (Vec2{0, -80}));
  EXPECT_EQ(title->GetComponent<Text>()->text, "<b>Hi</b>");
  EXPECT_EQ(title->GetComponent<Text>()->alignment, TextAlign::UpperLeft);
  EXPECT_EQ(title->GetComponent<Text2DOutline>()->width, 3);

  auto* toggle = tree->Find("toggle")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->IsOn());
  // The name from the layout has become a node by now, and since the toggle starts off, that node
  // is inactive.
  EXPECT_EQ(toggle->graphic.Get(), tree->Find("toggle/check"));
  EXPECT_FALSE(tree->Find("toggle/check")->ActiveSelf());
  EXPECT_EQ(toggle->clickSound, std::optional<std::string>(""));  // a silent switch

  auto* scroll = tree->Find("list")->GetComponent<ScrollView>();
  EXPECT_EQ(scroll->content.Get(), tree->Find("list/content"));
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(tree->Find("list/content")->GetComponent<GridLayout>()->constraintCount, 3);

  Node* start = tree->Find("start");  // an included layout, renamed and moved
  ASSERT_TRUE(start);
  EXPECT_EQ(start->anchoredPosition, (Vec2{0, 100}));
  // The position came from the panel, while the size and the button's state still come from the
  // included file.
  EXPECT_EQ(start->sizeDelta, (Vec2{200, 96}));
  EXPECT_FALSE(start->GetComponent<Button>()->interactable);

  // Each template call is a fresh tree; a clone keeps references inside the copy.
  auto again = Resources::Template("SamplePanel");
  EXPECT_NE(again->Find("toggle"), tree->Find("toggle"));
  Node* copy = tree->Find("toggle")->Clone(tree.get());
  // Both marks are called "check", so comparing pointers is what tells them apart. A copy tied to
  // the original's mark would switch the wrong one.
  EXPECT_EQ(copy->GetComponent<Toggle>()->graphic.Get(), copy->FindChild("check"));
}

TEST(Layouts, MalformedLayoutsFailWithAReason) {
  TempAssets assets;
  LogCapture log;
  struct Case {
    const char* name;
    const char* json;
    // Part of the line the failure must log.
    const char* reason;
  } cases[] = {
      {"UnknownType", R"({"components": [{"type": "Sparkle"}]})", "unknown component type \"Sparkle\""},
      {"BadColour", R"({"components": [{"type": "Image", "color": "red"}]})", "\"color\""},
      {"BadVector", R"({"pos": [1]})", "\"pos\""},
      {"BadPreset", R"({"anchors": "middle"})", "unknown anchors preset"},
      {"SelfInclude", R"({"layout": "SelfInclude"})", "could not be built"},
      {"WrongType", R"({"components": [{"type": "Toggle", "isOn": "yes"}]})", "wrong type"},
      {"NotJson", "{", "does not parse"},
  };
  // "SelfInclude" names itself, so following it blindly would never end; it has to fail like the
  // other rows.
  for (auto& c : cases) {
    assets.Write(std::string("layouts/") + c.name + ".json", c.json);
    EXPECT_FALSE(Resources::Template(c.name)) << c.name;
    // The log is not emptied between rows, so each row needs a reason that no earlier row has
    // logged.
    EXPECT_GE(log.Count(c.reason), 1) << c.name;
  }
  // One name climbs out of the layouts folder and the other has no file; both give null.
  EXPECT_FALSE(Resources::Template("../sprites"));
  EXPECT_FALSE(Resources::Template("Missing"));
}

}  // namespace
}  // namespace engine
