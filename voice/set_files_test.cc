/*
 * Carries out single steps on a disk held in memory and compares the files it then holds. The
 * fixture's set has one whole clip and one cut short, so that both outcomes of the read-back can
 * be reached. The steps are written out by hand, in an order that makes a directory before the
 * files in it.
 */
#include "voice/set_files.h"

#include <gtest/gtest.h>

#include "testing/memory_disk.h"
#include "voice/clip_check.h"
#include "voice/manifest.h"
#include "voice/voc_file.h"

namespace norvane {

namespace {

using K = Step::Kind;

// A clip of half a second of a tone, as the kit writes it.
std::string whole_clip() {
  std::vector<uint8_t> samples(kClipRate / 2);
  // Even samples are 156 and odd ones 100, each 28 away from 128, the middle of unsigned 8-bit
  // sound.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = i % 2 ? 100 : 156;
  return write_voc(samples, kClipTimeConstant);
}

class SetFilesTest : public ::testing::Test {
 protected:
  // The directory stands in `others`, apart from `directories`, so a test can expect `directories`
  // to be empty once the work is gone.
  SetFilesTest() { disk.others["d"] = EntryInfo::Kind::kDirectory; }

  MemoryDisk disk;
  const std::map<std::string, std::string> set = {
      {"VOC.RSC", "rsc"}, {"appvoc/a.voc", whole_clip()}, {"appvoc/b.voc", "VOC cut short"}};
  // Declared after `disk` and `set`, as it keeps references to both and members are built in the
  // order of declaration.
  SetFiles files{disk, "d", set};
};

TEST_F(SetFilesTest, WritesEachFileOfTheSetItsManifestAndTheMark) {
  for (const Step& step :
       {Step{K::kMakeDirectory, ".w", "", 0}, Step{K::kWrite, ".w/VOC.RSC", "VOC.RSC", 0},
        Step{K::kWrite, ".w/a.voc", "appvoc/a.voc", 0}, Step{K::kWrite, ".w/sums", "", 0},
        Step{K::kWrite, ".w/mark", "mark", 0}})
    ASSERT_TRUE(files.carry_out(step).ok()) << step.path;
  EXPECT_EQ(disk.files["d/.w/VOC.RSC"], "rsc");
  EXPECT_EQ(disk.files["d/.w/a.voc"], whole_clip());
  EXPECT_EQ(disk.files["d/.w/sums"], manifest_of(set));
  EXPECT_EQ(disk.files["d/.w/mark"], "");
  EXPECT_FALSE(files.damaged());
  EXPECT_TRUE(files.make_durable().ok());
}

// A clip goes in only as a whole clip; a file whose writing fails is not
// damaged, only not written.
TEST_F(SetFilesTest, AClipThatDoesNotReadBackWholeIsDamaged) {
  // These bytes come back just as they were written, so it is the clip check that refuses them,
  // not the comparison.
  const Status cut = files.carry_out({K::kWrite, ".w/b.voc", "appvoc/b.voc", 0});
  EXPECT_FALSE(cut.ok());
  EXPECT_TRUE(files.damaged());
  // A good write clears the flag that the cut clip set; without this step the last expectation
  // would not tell a cleared flag from a stale one.
  EXPECT_TRUE(files.carry_out({K::kWrite, ".w/VOC.RSC", "VOC.RSC", 0}).ok());
  EXPECT_FALSE(files.damaged());
  disk.failing_writes.insert("d/.w/a.voc");
  EXPECT_EQ(files.carry_out({K::kWrite, ".w/a.voc", "appvoc/a.voc", 0}).reason(),
            MemoryDisk::kFull);
  EXPECT_FALSE(files.damaged());
}

// The link gives the old resource a second name before the rename replaces the first, so "old"
// lives on under the .bak name while "new" takes its place. The work tree holds a nested file and
// an empty directory, so its removal has to go down both kinds of branch.
TEST_F(SetFilesTest, MovesLinksAndTakesAwayWholeTrees) {
  disk.files["d/VOC.RSC"] = "old";
  disk.files["d/.w/VOC.RSC"] = "new";
  disk.files["d/.w/appvoc/a.voc"] = "clip";
  for (const char* made : {"d/.w", "d/.w/appvoc", "d/.w/appvoc/empty"})
    disk.directories.insert(made);
  ASSERT_TRUE(files.carry_out({K::kLink, "VOC.RSC.bak", "VOC.RSC", 0}).ok());
  ASSERT_TRUE(files.carry_out({K::kRename, "VOC.RSC", ".w/VOC.RSC", 0}).ok());
  ASSERT_TRUE(files.carry_out({K::kRemoveTree, ".w", "", 0}).ok());
  EXPECT_EQ(disk.files,
            (std::map<std::string, std::string>{{"d/VOC.RSC", "new"}, {"d/VOC.RSC.bak", "old"}}));
  EXPECT_TRUE(disk.directories.empty());
  // Taking away a tree that is already gone succeeds.
  EXPECT_TRUE(files.remove_tree("d/.w").ok());
}

TEST_F(SetFilesTest, PathsAndTheirMessagesAreDirAsGiven) {
  EXPECT_EQ(files.path("appvoc/a.voc"), "d/appvoc/a.voc");
  EXPECT_EQ(files.cannot_look(Status::failed("Input/output error")).reason(),
            "cannot look in d (Input/output error); nothing written");
}

}  // namespace

}  // namespace norvane
