#pragma once
#include <optional>
#include <string>

namespace stowlark {

// The save-file cipher: AES-128-CBC with PKCS#7 padding, Base64 text. The
// passphrase and the IV are build settings.
class EncryptionHelper {
 public:
  // The configured passphrase (its first 16 UTF-8 bytes are the key).
  static const std::string& EncryptionKey();

  // Encrypts UTF-8 text and returns standard Base64 with padding.
  static std::string Encrypt(const std::string& plainText);

  // Decrypts Base64 text (restoring lost "=" padding); nothing when the text
  // is not valid Base64. Throws std::runtime_error when the cipher rejects
  // the data (a wrong passphrase shows as a padding error).
  static std::optional<std::string> Decrypt(const std::string& cipherText);

  // Encrypts/decrypts with an explicit key and IV (16 bytes each).
  static std::string EncryptWith(const std::string& plainText, const std::string& key16, const std::string& iv16);
  static std::optional<std::string> DecryptWith(std::string cipherText, const std::string& key16,
                                                const std::string& iv16);
};

}  // namespace stowlark
