/*
 * Checks the survey against a real temporary directory, where hard links and permission bits are
 * the system's own, and against a disk in memory for the empty directory and the work name. The
 * files are put in place first, then surveyed, and the FoundDirectory is compared part by part.
 */
#include "voice/set_survey.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk_posix.h"
#include "platform/process.h"
#include "testing/memory_disk.h"
#include "testing/temp_dir.h"
#include "voice/manifest.h"
#include "voice/sha256.h"

namespace norvane {

namespace {

// One byte is enough for a clip here: the survey hashes files and does not check that they are
// sound. SetFiles keeps a reference to the set, which at this scope outlives each test.
const std::map<std::string, std::string> kSet = {{"VOC.RSC", "rsc"}, {"appvoc/a.voc", "a"}};

TEST(SetSurveyTest, SeesEachFileItsBackupTheManifestAndTheUsersOwn) {
  TempDir dir;
  // Differs from the "rsc" in the manifest, so the sum expected below can come only from the file
  // on the disk.
  put_file(dir.path("VOC.RSC"), "edited");
  ASSERT_EQ(::link(dir.path("VOC.RSC").c_str(), dir.path("VOC.RSC.bak").c_str()), 0);
  // The usual umask of 022 takes nothing from 0750, so the mode expected below is the one asked
  // for.
  ASSERT_EQ(::mkdir(dir.path("appvoc").c_str(), 0750), 0);
  put_file(dir.path("appvoc/a.voc"), "a");
  // Equal in bytes to the clip but a file of its own, so it must not be counted as a second name.
  put_file(dir.path("appvoc/a.voc.bak"), "a");
  put_file(dir.path("appvoc/mine.voc"), "mine");
  put_file(dir.path("appvoc/norvane-voice.sha256"), manifest_of(kSet));
  PosixDisk disk;
  SetFiles files(disk, dir.path(), kSet);
  FoundDirectory found;
  ASSERT_TRUE(survey_set(files, &found).ok());
  EXPECT_EQ(found.appvoc.kind, EntryInfo::Kind::kDirectory);
  EXPECT_EQ(found.appvoc.mode, 0750u);
  EXPECT_EQ(found.entries["VOC.RSC"].sum, sha256_hex("edited"));
  EXPECT_EQ(found.entries["VOC.RSC.bak"].info.kind, EntryInfo::Kind::kFile);
  EXPECT_EQ(found.entries["appvoc/a.voc"].sum, sha256_hex("a"));
  EXPECT_EQ(found.entries["appvoc/a.voc.bak"].info.kind, EntryInfo::Kind::kFile);
  EXPECT_EQ(found.recorded, read_manifest(manifest_of(kSet)));
  // The resource's backup is the resource itself; the clip's is a copy.
  EXPECT_EQ(found.second_names, std::set<std::string>{"VOC.RSC"});
  std::set<std::string> own;
  for (const auto& [name, info] : found.own) own.insert(name);
  // The clip's backup is both among the entries and among the user's own; the clip and the
  // manifest are not in the second group.
  EXPECT_EQ(own, (std::set<std::string>{"appvoc/a.voc.bak", "appvoc/mine.voc"}));
}

TEST(SetSurveyTest, AnEmptyDirHoldsNothingOfTheSet) {
  MemoryDisk disk;
  disk.others["d"] = EntryInfo::Kind::kDirectory;
  SetFiles files(disk, "d", kSet);
  FoundDirectory found;
  ASSERT_TRUE(survey_set(files, &found).ok());
  EXPECT_EQ(found.appvoc.kind, EntryInfo::Kind::kMissing);
  // Names looked at have entries even here, so the loop runs over the resource, the clip, their
  // backups and the manifest, five in all.
  for (const auto& [name, entry] : found.entries)
    EXPECT_EQ(entry.info.kind, EntryInfo::Kind::kMissing) << name;
  EXPECT_TRUE(found.own.empty());
  EXPECT_TRUE(found.second_names.empty());
}

TEST(SetSurveyTest, TheWorkNameIsTheProcessIdOrTheNextFreeNumber) {
  MemoryDisk disk;
  const uint32_t id = process_id();
  disk.files["d/VOC.RSC"] = "rsc";
  SetFiles files(disk, "d", kSet);
  std::string name;
  ASSERT_TRUE(choose_work_name(files, &name).ok());
  EXPECT_EQ(name, ".norvane-voice." + std::to_string(id));
  // The first name is taken by a directory, seen through the file below it, and the second by a
  // plain file. Either kind blocks a name, so the choice moves on by two.
  disk.files["d/.norvane-voice." + std::to_string(id) + "/x"] = "";
  disk.files["d/.norvane-voice." + std::to_string(id + 1)] = "";
  ASSERT_TRUE(choose_work_name(files, &name).ok());
  EXPECT_EQ(name, ".norvane-voice." + std::to_string(id + 2));
}

}  // namespace

}  // namespace norvane
