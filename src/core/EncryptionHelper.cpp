/*
 * Encrypts text with AES-128-CBC through OpenSSL and carries the result as Base64. Encrypt and
 * Decrypt supply the built-in key and IV to EncryptWith and DecryptWith, which do the work for any
 * pair. Decryption fails in two ways that callers must tell apart: malformed Base64 is logged and
 * returns nullopt, while a cipher or padding error throws.
 */
#include "core/EncryptionHelper.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/platform/Log.h"

namespace stowlark {
namespace {

std::string Key16() {
  const std::string& pass = EncryptionHelper::EncryptionKey();
  // First 16 characters; the passphrase is ASCII, so characters are bytes.
  std::string key = pass.substr(0, 16);
  // OpenSSL reads 16 key bytes through a bare pointer, so a shorter passphrase is filled up with
  // zero bytes.
  key.resize(16, '\0');
  return key;
}

std::string Iv16() {
  std::string iv = STOWLARK_ENCRYPTION_IV;
  // CBC needs an IV of one block, 16 bytes: longer text is cut, shorter text filled with zeros.
  iv.resize(16, '\0');
  return iv;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string Base64Encode(const std::string& bytes) {
  // Four characters for each started group of three bytes: 16 bytes give 4 * (18 / 3) = 24.
  // EVP_EncodeBlock also writes a NUL after them, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict standard Base64: the alphabet, "=" only as trailing padding.
std::optional<std::string> Base64Decode(const std::string& text, std::string& error) {
  if (text.size() % 4 != 0) {
    error = "length is not a multiple of 4";
    return std::nullopt;
  }
  // At most two "=" count as padding. A third stays in the checked range, so "A===" is refused at
  // position 1.
  size_t pad = 0;
  while (pad < text.size() && pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
  for (size_t i = 0; i < text.size() - pad; ++i) {
    if (!IsBase64Char(text[i])) {
      error = "invalid character at position " + std::to_string(i);
      return std::nullopt;
    }
  }
  if (text.empty()) return std::string();
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) {
    error = "invalid Base64 text";
    return std::nullopt;
  }
  // EVP_DecodeBlock counts padding as decoded zero bytes: "QQ==" returns 3, and taking off the pad
  // of 2 leaves the one real byte.
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace

const std::string& EncryptionHelper::EncryptionKey() {
  static const std::string key = STOWLARK_ENCRYPTION_KEY;
  return key;
}

std::string EncryptionHelper::Encrypt(const std::string& plainText) { return EncryptWith(plainText, Key16(), Iv16()); }

std::optional<std::string> EncryptionHelper::Decrypt(const std::string& cipherText) {
  return DecryptWith(cipherText, Key16(), Iv16());
}

// Both key16 and iv16 must hold at least 16 bytes, as their lengths are not checked before OpenSSL
// reads them.
std::string EncryptionHelper::EncryptWith(const std::string& plainText, const std::string& key16,
                                          const std::string& iv16) {
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cipher context");
  const auto* key = reinterpret_cast<const unsigned char*>(key16.data());
  const auto* iv = reinterpret_cast<const unsigned char*>(iv16.data());
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv) != 1)
    throw std::runtime_error("cipher init");
  // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes of text become 32.
  std::string out(plainText.size() + 16, '\0');
  int len = 0, total = 0;
  if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                        reinterpret_cast<const unsigned char*>(plainText.data()),
                        static_cast<int>(plainText.size())) != 1)
    throw std::runtime_error("cipher update");
  total = len;
  // Update writes whole blocks only; the rest comes out here, after them. For 20 bytes of text,
  // Update gives 16 and Final another 16.
  if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
    throw std::runtime_error("cipher final");
  total += len;
  out.resize(static_cast<size_t>(total));
  return Base64Encode(out);
}

// The text is taken by value because stripped "=" signs are put back first, so "QQ" decodes like
// "QQ==".
std::optional<std::string> EncryptionHelper::DecryptWith(std::string cipherText, const std::string& key16,
                                                         const std::string& iv16) {
  while (cipherText.size() % 4 != 0) cipherText.push_back('=');
  std::string error;
  auto bytes = Base64Decode(cipherText, error);
  if (!bytes) {
    engine::Log::Error("Base64 解码错误：" + error);
    return std::nullopt;
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cipher context");
  const auto* key = reinterpret_cast<const unsigned char*>(key16.data());
  const auto* iv = reinterpret_cast<const unsigned char*>(iv16.data());
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv) != 1)
    throw std::runtime_error("cipher init");
  std::string out(bytes->size() + 16, '\0');
  int len = 0, total = 0;
  if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                        reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size())) != 1)
    throw std::runtime_error("cipher update failed");
  total = len;
  // Update holds back the last block until its padding can be checked here. A wrong key usually
  // shows up at this point, and so does empty input, which passes the Base64 step but has no block
  // to finish.
  if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
    throw std::runtime_error("Padding is invalid and cannot be removed.");
  total += len;
  out.resize(static_cast<size_t>(total));
  return out;
}

}  // namespace stowlark
