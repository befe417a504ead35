#include "core/EncryptionHelper.h"

#include <gtest/gtest.h>

#include "core/StorageSystem.h"

using stowlark::EncryptionHelper;
using stowlark::StorageSystem;

TEST(IsBase64String, Cases) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"", true},                 // length 0
      {"abc", false},             // not a multiple of 4
      {"abcd", true},
      {"ab+/", true},
      {"a=b=", true},             // "=" anywhere passes the test
      {"====", true},
      {"ab c", false},            // space
      {"[{}]", false},            // JSON never passes
      {"ab-_", false},            // URL-safe alphabet is not standard
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},  // four letters outside ASCII
      {"\xE6\x96\x87""abc", true},                  // a CJK letter counts once
      {"\xE3\x80\x82""abc", false},                 // CJK punctuation is no letter
      {"\xC3\xA9""ab", false},                      // three characters
  };
  for (auto& c : cases) EXPECT_EQ(StorageSystem::IsBase64String(c.text), c.expected) << c.text;
}

TEST(EncryptionHelper, EmptyListIsOneBlockAndRoundTrips) {
  const auto cipher = EncryptionHelper::Encrypt("[]");
  EXPECT_EQ(cipher.size(), 24u);
  EXPECT_EQ(EncryptionHelper::Decrypt(cipher).value_or(""), "[]");
}

TEST(EncryptionHelper, KnownAnswerForTheDefaultPassphraseAndIv) {
  // Computed once with: openssl enc -aes-128-cbc -K <first 16 bytes of the
  // passphrase> -iv <the IV setting> -base64
  EXPECT_EQ(EncryptionHelper::Encrypt("[]"), "qm+xsGrXtYs2BPJziD6Imw==");
  EXPECT_EQ(EncryptionHelper::Encrypt("[{\"LevelID\":1,\"LevelLocked\":true}]"),
            "Bvnd1qUlpJsFGQ37HtsxpcvfQKRbie15jG1kCDX0X4CFWxGtqT3wqOu1z0ekvF4H");
}

TEST(EncryptionHelper, DecryptRestoresLostPadding) {
  EXPECT_EQ(EncryptionHelper::Decrypt("qm+xsGrXtYs2BPJziD6Imw").value_or(""), "[]");
  EXPECT_EQ(EncryptionHelper::Decrypt("qm+xsGrXtYs2BPJziD6Imw=").value_or(""), "[]");
}

TEST(EncryptionHelper, InvalidBase64GivesNothingAndWrongKeyThrows) {
  EXPECT_FALSE(EncryptionHelper::Decrypt("ab$d").has_value());
  EXPECT_FALSE(EncryptionHelper::Decrypt("a=bc").has_value());
  EXPECT_FALSE(EncryptionHelper::Decrypt("a===").has_value());
  const auto other = EncryptionHelper::EncryptWith("[1,2,3]", "0123456789abcdef", "fedcba9876543210");
  EXPECT_THROW(EncryptionHelper::Decrypt(other), std::runtime_error);
}

TEST(EncryptionHelper, Utf8TextRoundTrips) {
  const std::string text = "[{\"DataName\":\"金币\"}]";
  EXPECT_EQ(EncryptionHelper::Decrypt(EncryptionHelper::Encrypt(text)).value_or(""), text);
}
