/*
 * Runs a whole install into an empty directory in memory, from the plan made for it to the files
 * it leaves. One test lets it succeed, one fails a write before the swap, and one refuses removals
 * after it. Comparing the disk's complete maps also shows that no work directory, backup or mark
 * is left over.
 */
#include "voice/set_install.h"

#include <gtest/gtest.h>

#include "testing/memory_disk.h"
#include "voice/clip_check.h"
#include "voice/manifest.h"
#include "voice/sha256.h"
#include "voice/voc_file.h"

namespace norvane {

namespace {

// Fixed here, so that the tests can name the paths inside the work directory beforehand.
constexpr const char kWork[] = ".norvane-voice.7";

// The clip has to be a real one, since a write that does not pass the clip check fails the
// install.
std::string whole_clip() {
  std::vector<uint8_t> samples(kClipRate / 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = i % 2 ? 100 : 156;
  return write_voc(samples, kClipTimeConstant);
}

// A disk on which taking away what starts with `refused` fails.
class RefusingDisk : public MemoryDisk {
 public:
  // A prefix, so refusing a directory refuses all below it too. The default matches no path here,
  // as they begin with "d/".
  std::string refused = "none";
  Status remove(const std::string& path) override {
    if (path.starts_with(refused)) return Status::failed("Input/output error");
    return MemoryDisk::remove(path);
  }
};

class SetInstallTest : public ::testing::Test {
 protected:
  SetInstallTest() { disk.others["d"] = EntryInfo::Kind::kDirectory; }

  // Installs the set into d as a first run would.
  Status install(std::vector<LeftBehind>* left) {
    NewSet sums;
    // The plan is made from sums alone; the bytes themselves reach the disk through SetFiles.
    for (const auto& [name, bytes] : set) sums[name] = sha256_hex(bytes);
    const Plan plan = plan_install(FoundDirectory{}, sums, kWork, false);
    SetFiles files(disk, "d", set);
    DirClaim claim(disk, "d");
    return install_set(files, claim, plan, kWork, left);
  }

  RefusingDisk disk;
  const std::map<std::string, std::string> set = {{"VOC.RSC", "rsc"},
                                                  {"appvoc/a.voc", whole_clip()}};
};

TEST_F(SetInstallTest, TheSetGoesInWholeAndTheWorkIsTakenAway) {
  std::vector<LeftBehind> left;
  ASSERT_TRUE(install(&left).ok());
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(disk.files, (std::map<std::string, std::string>{
                            {"d/VOC.RSC", "rsc"},
                            {"d/appvoc/a.voc", whole_clip()},
                            {"d/appvoc/norvane-voice.sha256", manifest_of(set)}}));
}

TEST_F(SetInstallTest, AFailureBeforeTheSwapLeavesDirAsItWas) {
  // Fails the clip while it is still being written in the work directory. It is then not damaged,
  // only unwritten, so the message is the general one and does not name the clip.
  disk.failing_writes.insert(std::string("d/") + kWork + "/appvoc/a.voc");
  std::vector<LeftBehind> left;
  EXPECT_EQ(install(&left).reason(),
            "cannot write in d (No space left on device); nothing written");
  EXPECT_TRUE(disk.files.empty());
  // The work directory had been made by then, so the empty map shows that the rollback took it
  // away.
  EXPECT_TRUE(disk.directories.empty());
  EXPECT_TRUE(left.empty());
}

// The mark bears the work directory's name, but inside appvoc. The prefix "d/.norvane-voice.7"
// therefore stops only the removal of the work directory, and "d/appvoc/.norvane-voice.7" only
// that of the mark.
TEST_F(SetInstallTest, WhatCannotBeTakenAwayAfterTheSwapIsLeftAndTold) {
  const struct {
    std::string refused;
    LeftBehind::What what;
    std::string path;
  } cases[] = {
      {std::string("d/") + kWork, LeftBehind::What::kOldSet, std::string("d/") + kWork},
      {std::string("d/appvoc/") + kWork, LeftBehind::What::kMark, std::string("d/appvoc/") + kWork},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty directory, or it would meet the set and the leftover of the
    // case before.
    disk.files.clear();
    disk.directories.clear();
    disk.refused = c.refused;
    std::vector<LeftBehind> left;
    // A refused removal after the swap is no failure: the install succeeds and tells of it through
    // `left`.
    ASSERT_TRUE(install(&left).ok()) << c.path;
    ASSERT_EQ(left.size(), 1u) << c.path;
    EXPECT_EQ(left[0].what, c.what) << c.path;
    EXPECT_EQ(left[0].path, c.path);
    EXPECT_EQ(left[0].reason, "Input/output error");
    EXPECT_EQ(disk.files["d/VOC.RSC"], "rsc") << c.path;
    EXPECT_EQ(disk.files["d/appvoc/a.voc"], whole_clip()) << c.path;
  }
}

}  // namespace

}  // namespace norvane
