/*
 * Checks how advert settings are read from JSON text and from the packaged file. Parse gives a
 * result that tests as false when the text is refused, and can explain why through an optional
 * error string. LoadPackaged returns plain settings instead, so its test has to look at the values
 * to tell that the file was read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/AdSettings.h"

namespace {

TEST(AdsSettings, ReadsEveryIdentifierAndTheDemoTimes) {
  const std::string text = R"({
    "appId": "A-1", "appName": "Stowlark", "rewardedSlotId": "S-9", "userId": "U-7", "mediaExtra": "mx",
    "mediationExtras": {"k1": "v1", "k2": "v2"}, "scenarioId": "sc",
    "mediationLocalConfig": "c2VjcmV0",
    "userSegment": {"age": 30, "gender": "f", "channel": "ch", "subChannel": "sub", "userId": "U-7",
                    "userValueGroup": "g", "customKey": "ck", "customValue": "cv"},
    "demo": {"loadDelaySec": 0.5, "countdownSec": 3}})";
  auto s = engine::AdSettings::Parse(text);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->appId, "A-1");
  EXPECT_EQ(s->rewardedSlotId, "S-9");
  // The JSON object becomes a list of key and value pairs that is read by position.
  ASSERT_EQ(s->mediationExtras.size(), 2u);
  EXPECT_EQ(s->mediationExtras[1].first, "k2");
  EXPECT_EQ(s->mediationExtras[1].second, "v2");
  EXPECT_EQ(s->mediationLocalConfig, "c2VjcmV0");
  EXPECT_EQ(s->userSegment.age, 30);
  EXPECT_EQ(s->userSegment.customValue, "cv");
  EXPECT_DOUBLE_EQ(s->demoLoadDelaySec, 0.5);
  EXPECT_DOUBLE_EQ(s->demoCountdownSec, 3.0);
}

// An empty object is valid input, unlike the malformed texts below.
TEST(AdsSettings, AbsentKeysKeepTheDefaults) {
  auto s = engine::AdSettings::Parse("{}");
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->demoLoadDelaySec, 1.0);
  EXPECT_DOUBLE_EQ(s->demoCountdownSec, 5.0);
  EXPECT_TRUE(s->mediationExtras.empty());
}

TEST(AdsSettings, MalformedFilesAreRefusedWithAReason) {
  const char* cases[] = {
      "not json",
      "[1, 2]",
      R"({"mediationExtras": ["a", "b"]})",
      R"({"userSegment": 3})",
      R"({"appId": 12})",
      R"({"demo": {"countdownSec": -1}})",
  };
  for (const char* text : cases) {
    // A fresh string for each case, so a reason left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(engine::AdSettings::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(AdsSettings, TheLogLineHoldsNoIdentifierOrSecret) {
  // The two userId values differ, so a leak from either place is caught and named.
  auto s = engine::AdSettings::Parse(
      R"({"appId": "APPID-123", "rewardedSlotId": "SLOT-456", "userId": "USER-789",
          "mediationLocalConfig": "SECRET-CONFIG", "userSegment": {"userId": "SEG-USER"}})");
  ASSERT_TRUE(s);
  const std::string line = s->Describe();
  for (const char* secret : {"APPID-123", "SLOT-456", "USER-789", "SECRET-CONFIG", "SEG-USER"})
    EXPECT_EQ(line.find(secret), std::string::npos) << secret;
}

TEST(AdsSettings, ThePackagedFileParses) {
  // LoadPackaged falls back to the defaults silently only in the log; the
  // packaged file must be valid on its own.
  auto s = engine::AdSettings::LoadPackaged();
  EXPECT_FALSE(s.rewardedSlotId.empty());
  // The default list is empty, as AbsentKeysKeepTheDefaults shows, so two entries mean the file
  // itself was read.
  EXPECT_EQ(s.mediationExtras.size(), 2u);
}

}  // namespace
