/*
 * Checks the reader against bytes put together by hand, and the writer against the same bytes.
 * voc_bytes builds a well-formed file without using write_voc, so a mistake shared by reader and
 * writer would still show. The damaged files are made from it by changing or cutting single bytes.
 */
#include "voice/voc_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvane {

namespace {

// A file as the kit writes it: version 1.10, one sound data block at time
// constant 165 with the given samples, the terminator.
std::string voc_bytes(const std::string& samples) {
  std::string bytes = "Creative Voice File\x1a";
  // The length is given because the second byte is zero and would end the literal. The fields are
  // offset 26, version 0x010a and check word 0x1129, low byte first.
  bytes += std::string("\x1a\x00\x0a\x01\x29\x11", 6);
  const size_t size = samples.size() + 2;
  bytes += '\x01';
  // Three samples give size 5, written 05 00 00.
  for (int shift : {0, 8, 16}) bytes += static_cast<char>(size >> shift & 0xff);
  bytes += '\xa5';
  bytes += '\x00';
  bytes += samples;
  bytes += '\x00';
  return bytes;
}

TEST(VocFileTest, ReadsTheHeaderAndTheSoundDataBlocks) {
  VocReading reading = read_voc(voc_bytes("\x80\xff\x01"));
  ASSERT_TRUE(reading.file) << reading.error;
  EXPECT_EQ(reading.file->version, 0x010a);
  ASSERT_EQ(reading.file->blocks.size(), 1u);
  const VocBlock& block = reading.file->blocks[0];
  EXPECT_EQ(block.type, kVocSoundData);
  EXPECT_EQ(block.time_constant, 165);
  EXPECT_EQ(block.codec, kVocUnsigned8);
  EXPECT_EQ(block.samples, (std::vector<uint8_t>{0x80, 0xff, 0x01}));
}

TEST(VocFileTest, KeepsBlocksOfOtherTypesAndLongBlocks) {
  // A silence block (type 3) ahead of a sound block of 70,000 samples, whose
  // size needs all three bytes of the size field.
  std::string bytes = voc_bytes(std::string(70000, '\x80'));
  // Goes in right behind the header: type 3, size 3 in three bytes, then the three bytes it
  // counts. The sound block behind it has size 70,002, or 0x011172.
  bytes.insert(26, std::string("\x03\x03\x00\x00\x10\x00\xa5", 7));
  VocReading reading = read_voc(bytes);
  ASSERT_TRUE(reading.file) << reading.error;
  ASSERT_EQ(reading.file->blocks.size(), 2u);
  EXPECT_EQ(reading.file->blocks[0].type, 3);
  EXPECT_EQ(reading.file->blocks[1].samples.size(), 70000u);
}

TEST(VocFileTest, RejectsDamagedFiles) {
  // 35 bytes: the header to 25, the type at 26, the size at 27 to 29, time constant and codec at
  // 30 and 31, two samples, the terminator at 34.
  const std::string good = voc_bytes("\x80\x90");
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  std::string bad_signature = good;
  bad_signature[8] = 'v';
  std::string bad_check = good;
  bad_check[24] = '\x28';
  std::string offset_past_end = good;
  // The offset becomes 0x101a, or 4122.
  offset_past_end[21] = '\x10';
  std::string offset_in_header = good;
  // The offset becomes 16, below the header's 26.
  offset_in_header[20] = '\x10';
  std::string long_block = good;
  // The size goes from 4 to 0x0104, or 260.
  long_block[28] = '\x01';
  std::string short_sound = voc_bytes("");
  short_sound[27] = '\x01';
  // Takes out the codec byte, so that the block really holds the one byte its size claims and the
  // terminator still follows.
  short_sound.erase(short_sound.size() - 2, 1);
  const Case cases[] = {
      {"empty", "", "signature"},
      {"header cut", good.substr(0, 25), "signature"},
      {"signature", bad_signature, "signature"},
      {"check word", bad_check, "check word"},
      {"first block past the end", offset_past_end, "offset"},
      {"first block inside the header", offset_in_header, "offset"},
      {"no terminator", good.substr(0, good.size() - 1), "terminator"},
      {"block header cut", good.substr(0, 28), "cut short"},
      {"block longer than the file", long_block, "past the end"},
      {"sound block of one byte", short_sound, "time constant"},
      {"bytes after the terminator", good + '\x00', "after the terminator"},
  };
  for (const Case& c : cases) {
    VocReading reading = read_voc(c.bytes);
    EXPECT_FALSE(reading.file) << c.what;
    // Matching part of the message shows that the file failed on the intended rule and not on
    // another.
    EXPECT_NE(reading.error.find(c.error), std::string::npos) << c.what << ": " << reading.error;
  }
}

}  // namespace

namespace {

// Byte for byte the form that the kit's clips have always had, and read
// back as written.
TEST(VocFileTest, WritesOneSoundDataBlockAsItIsRead) {
  const std::vector<uint8_t> samples = {0x80, 0xff, 0x01};
  EXPECT_EQ(write_voc(samples, 165), voc_bytes("\x80\xff\x01"));
  // Long enough to need the third size byte on the way out and back.
  std::vector<uint8_t> long_sound(70000, 0x7f);
  VocReading reading = read_voc(write_voc(long_sound, 165));
  ASSERT_TRUE(reading.file) << reading.error;
  ASSERT_EQ(reading.file->blocks.size(), 1u);
  EXPECT_EQ(reading.file->blocks[0].time_constant, 165);
  EXPECT_EQ(reading.file->blocks[0].codec, kVocUnsigned8);
  EXPECT_EQ(reading.file->blocks[0].samples, long_sound);
}

}  // namespace

}  // namespace norvane
