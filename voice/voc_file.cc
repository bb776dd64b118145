/*
 * Parses a clip in one forward pass: signature, version and its check word, offset of the first
 * block, then block after block up to the terminator, which must be the last byte. The first
 * broken rule ends the reading with an error and no file, so blocks read before it are not handed
 * out.
 */
#include "voice/voc_file.h"

namespace {

constexpr std::string_view kSignature = "Creative Voice File\x1a";
constexpr size_t kHeaderSize = 26;

uint32_t little_endian(std::string_view bytes, size_t at, size_t width) {
  uint32_t value = 0;
  // Goes from the highest byte down, so 0a 01 gives 0x010a; the cast keeps bytes from 0x80 up from
  // being sign-extended.
  for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

VocReading failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

VocReading read_voc(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, kSignature.size()) != kSignature)
    return failure("no Creative Voice File signature");
  const size_t first_block = little_endian(bytes, 20, 2);
  VocFile file;
  file.version = static_cast<uint16_t>(little_endian(bytes, 22, 2));
  // The check word is the complement of the version plus 0x1234, kept to
  // 16 bits.
  const uint16_t check = static_cast<uint16_t>(~file.version + 0x1234);
  if (little_endian(bytes, 24, 2) != check) return failure("version check word wrong");
  if (first_block < kHeaderSize || first_block > bytes.size())
    return failure("first block offset outside the file");
  size_t at = first_block;
  for (;;) {
    if (at >= bytes.size()) return failure("no terminator block");
    VocBlock block;
    block.type = static_cast<uint8_t>(bytes[at]);
    if (block.type == kVocTerminator) break;
    if (bytes.size() - at < 4) return failure("block header cut short");
    const size_t size = little_endian(bytes, at + 1, 3);
    at += 4;
    // Here at is at most bytes.size(), so the subtraction cannot wrap.
    if (bytes.size() - at < size) return failure("block runs past the end of the file");
    if (block.type == kVocSoundData) {
      if (size < 2) return failure("sound data block without time constant and codec");
      block.time_constant = static_cast<uint8_t>(bytes[at]);
      block.codec = static_cast<uint8_t>(bytes[at + 1]);
      // The size counts the time constant and codec too: size 5 gives 3 samples.
      block.samples.assign(bytes.begin() + at + 2, bytes.begin() + at + size);
    }
    file.blocks.push_back(std::move(block));
    at += size;
  }
  if (at + 1 != bytes.size()) return failure("bytes after the terminator block");
  return {std::move(file), ""};
}
