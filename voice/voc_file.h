// Reading and writing a Creative Voice File: the header and the chain of
// blocks behind it, up to the terminator. The speech kit writes its clips
// and reads them back with it; reading checks the form of a file and
// leaves its meaning to the caller.
#ifndef NORVANE_VOICE_VOC_FILE_H_
#define NORVANE_VOICE_VOC_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// Block types of the format. A sound data block holds a time constant, a
// codec byte and the samples; the rate is 1,000,000 / (256 - time constant).
constexpr uint8_t kVocTerminator = 0;
constexpr uint8_t kVocSoundData = 1;
// Codec 0: 8-bit unsigned samples, silence at 128.
constexpr uint8_t kVocUnsigned8 = 0;

struct VocBlock {
  uint8_t type = 0;
  // Only for sound data blocks.
  uint8_t time_constant = 0;
  uint8_t codec = 0;
  std::vector<uint8_t> samples;
};

struct VocFile {
  uint16_t version = 0;
  std::vector<VocBlock> blocks;  // in file order, the terminator left out
};

struct VocReading {
  std::optional<VocFile> file;
  std::string error;  // what is wrong when there is no file
};

VocReading read_voc(std::string_view bytes);

// A version 1.10 file of 8-bit unsigned samples at the time constant, in
// one sound data block (its size field holds up to 16 MB) and the
// terminator.
std::string write_voc(const std::vector<uint8_t>& samples, uint8_t time_constant);

}  // namespace norvane

#endif  // NORVANE_VOICE_VOC_FILE_H_
