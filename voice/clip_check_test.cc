/*
 * Builds Creative Voice Files in memory and puts them through check_clip, one table row for each.
 * Rows depart from a good clip by a block field, a sample count or a cut, and give a fragment that
 * the refusal must contain.
 */
#include "voice/clip_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvane {

namespace {

// The defaults pass once there are enough samples, so a case names only what it changes, in the
// order of these fields.
struct Block {
  uint8_t type = 1;
  uint8_t time_constant = 165;
  uint8_t codec = 0;
  size_t samples = 0;
};

// A version 1.10 Creative Voice File of the given blocks and a terminator.
std::string clip(const std::vector<Block>& blocks) {
  std::string bytes = "Creative Voice File\x1a";
  // The length is given because the second byte is zero, which would otherwise end the string.
  // With the 20 bytes above, the header takes 26.
  bytes += std::string("\x1a\x00\x0a\x01\x29\x11", 6);
  for (const Block& block : blocks) {
    // The size counts the time constant and codec too: 5000 samples give 5002, written low byte
    // first as 8a 13 00.
    const size_t size = block.samples + 2;
    bytes += static_cast<char>(block.type);
    for (int shift : {0, 8, 16}) bytes += static_cast<char>(size >> shift & 0xff);
    bytes += static_cast<char>(block.time_constant);
    bytes += static_cast<char>(block.codec);
    bytes += std::string(block.samples, '\x80');
  }
  bytes += '\x00';
  return bytes;
}

TEST(ClipCheckTest, TakesOnlyWholeClipsOfTheKitsFormAndLength) {
  const std::string whole = clip({{.samples = 5000}});
  struct Case {
    const char* what;
    std::string bytes;
    const char* problem;  // "" for a clip that may be installed
  };
  // The first block's type is byte 26, so a cut at 27 keeps the type alone, and cuts at 28 and 29
  // keep one and two of the three size bytes. The limit holds for the blocks together: 40000 +
  // 3956 is 43,956.
  const Case cases[] = {
      {"one block", whole, ""},
      {"the shortest", clip({{.samples = 2198}}), ""},
      {"the longest in two blocks", clip({{.samples = 40000}, {.samples = 3956}}), ""},
      {"empty, as a full disk leaves it", "", "signature"},
      {"cut in the samples", whole.substr(0, 3000), "past the end"},
      {"cut after a block type", whole.substr(0, 27), "cut short"},
      {"cut inside the block size", whole.substr(0, 28), "cut short"},
      {"cut before the last size byte", whole.substr(0, 29), "cut short"},
      {"no terminator", whole.substr(0, whole.size() - 1), "terminator"},
      {"no block", clip({}), "no sound"},
      {"one sample short", clip({{.samples = 2197}}), "shorter than 0.2"},
      {"one sample long", clip({{.samples = 40000}, {.samples = 3957}}), "longer than 4"},
      {"another rate", clip({{.time_constant = 166, .samples = 5000}}), "10989 Hz"},
      {"another codec", clip({{.codec = 4, .samples = 5000}}), "8-bit unsigned"},
      {"a silence block", clip({{.samples = 5000}, {.type = 3, .samples = 1}}), "other than sound"},
  };
  for (const Case& c : cases) {
    const Status status = check_clip(c.bytes);
    if (*c.problem == '\0') {
      EXPECT_TRUE(status.ok()) << c.what << ": " << status.reason();
    } else {
      EXPECT_FALSE(status.ok()) << c.what;
      EXPECT_NE(status.reason().find(c.problem), std::string::npos)
          << c.what << ": " << status.reason();
    }
  }
}

}  // namespace

}  // namespace norvane
