// The SHA-256 of bytes, in lower-case hex as sha256sum writes it, by
// OpenSSL's libcrypto.
#ifndef NORVANE_VOICE_SHA256_H_
#define NORVANE_VOICE_SHA256_H_

#include <string>
#include <string_view>

namespace norvane {

std::string sha256_hex(std::string_view bytes);

}  // namespace norvane

#endif  // NORVANE_VOICE_SHA256_H_
