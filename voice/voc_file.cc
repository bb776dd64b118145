/*
 * Converts between Creative Voice bytes and their parts. read_voc checks the header, then goes
 * from block to block by the size fields until the terminator, and returns an error at the first
 * rule broken. write_voc lays out the same header, one sound data block and the terminator through
 * the matching little-endian helper.
 */
#include "voice/voc_file.h"

namespace norvane {

namespace {

constexpr std::string_view kSignature = "Creative Voice File\x1a";
// The signature takes 20 bytes; the first block's offset, the version and the check word follow at
// 20, 22 and 24, two bytes each.
constexpr size_t kHeaderSize = 26;

// The check word is the complement of the version plus 0x1234, kept to 16
// bits.
uint16_t check_word(uint16_t version) { return static_cast<uint16_t>(~version + 0x1234); }

// The caller makes sure that `at + width` lies within `bytes`. The highest byte goes in first: 0a
// 01 gives 0x010a.
uint32_t little_endian(std::string_view bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

VocReading failure(std::string error) { return {std::nullopt, std::move(error)}; }

void put_little_endian(std::string& bytes, uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xff);
}

constexpr uint16_t kWrittenVersion = 0x010a;

}  // namespace

VocReading read_voc(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, kSignature.size()) != kSignature)
    return failure("no Creative Voice File signature");
  const size_t first_block = little_endian(bytes, 20, 2);
  VocFile file;
  file.version = static_cast<uint16_t>(little_endian(bytes, 22, 2));
  const uint16_t check = check_word(file.version);
  // For version 0x010a: 0xfef5 + 0x1234 = 0x11129, kept as 0x1129.
  if (little_endian(bytes, 24, 2) != check) return failure("version check word wrong");
  if (first_block < kHeaderSize || first_block > bytes.size())
    return failure("first block offset outside the file");
  size_t at = first_block;
  for (;;) {
    if (at >= bytes.size()) return failure("no terminator block");
    VocBlock block;
    block.type = static_cast<uint8_t>(bytes[at]);
    // Tested before the block header, as the terminator is a single byte without a size.
    if (block.type == kVocTerminator) break;
    if (bytes.size() - at < 4) return failure("block header cut short");
    const size_t size = little_endian(bytes, at + 1, 3);
    at += 4;
    // Subtracting cannot wrap, since `at` never passes the end here.
    if (bytes.size() - at < size) return failure("block runs past the end of the file");
    if (block.type == kVocSoundData) {
      if (size < 2) return failure("sound data block without time constant and codec");
      block.time_constant = static_cast<uint8_t>(bytes[at]);
      block.codec = static_cast<uint8_t>(bytes[at + 1]);
      block.samples.assign(bytes.begin() + at + 2, bytes.begin() + at + size);
    }
    file.blocks.push_back(std::move(block));
    at += size;
  }
  // `at` still stands on the terminator, which must be the last byte.
  if (at + 1 != bytes.size()) return failure("bytes after the terminator block");
  return {std::move(file), ""};
}

std::string write_voc(const std::vector<uint8_t>& samples, uint8_t time_constant) {
  std::string bytes(kSignature);
  put_little_endian(bytes, kHeaderSize, 2);
  put_little_endian(bytes, kWrittenVersion, 2);
  put_little_endian(bytes, check_word(kWrittenVersion), 2);
  bytes += static_cast<char>(kVocSoundData);
  // The time constant and the codec byte count in the block's size.
  put_little_endian(bytes, static_cast<uint32_t>(samples.size() + 2), 3);
  bytes += static_cast<char>(time_constant);
  bytes += static_cast<char>(kVocUnsigned8);
  bytes.append(samples.begin(), samples.end());
  bytes += static_cast<char>(kVocTerminator);
  return bytes;
}

}  // namespace norvane
