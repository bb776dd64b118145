/*
 * Hashes the bytes in one libcrypto call, then writes each digest byte as two hex digits, high
 * half first: 0xa5 becomes "a5".
 */
#include "voice/sha256.h"

#include <openssl/evp.h>

namespace norvane {

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xf];
  }
  return hex;
}

}  // namespace norvane
