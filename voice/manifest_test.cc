#include "voice/manifest.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

// The sums of "a" and "b", as sha256sum gives them.
const std::string kSumOfA = "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb";
const std::string kSumOfB = "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d";

TEST(ManifestTest, TheResourceComesFirstThenEachClipAsSha256sumWritesThem) {
  const std::map<std::string, std::string> set = {{"appvoc/0.voc", "b"}, {"VOC.RSC", "a"}};
  EXPECT_EQ(manifest_of(set), kSumOfA + "  VOC.RSC\n" + kSumOfB + "  appvoc/0.voc\n");
}

TEST(ManifestTest, ReadsBackWhatItRecords) {
  const std::map<std::string, std::string> set = {{"appvoc/0.voc", "b"}, {"VOC.RSC", "a"}};
  EXPECT_EQ(read_manifest(manifest_of(set)),
            (std::map<std::string, std::string>{{"VOC.RSC", kSumOfA}, {"appvoc/0.voc", kSumOfB}}));
  // A name with blanks in it, a line without its end, a line of no sum.
  EXPECT_EQ(read_manifest("s1  my clip.voc\nnothing here\ns2  VOC.RSC"),
            (std::map<std::string, std::string>{{"my clip.voc", "s1"}, {"VOC.RSC", "s2"}}));
  EXPECT_TRUE(read_manifest("").empty());
}

}  // namespace

}  // namespace norvane
