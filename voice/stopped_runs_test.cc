/*
 * Builds real directories in the state a stopped run or the user could leave, runs the recovery
 * through PosixDisk and compares the result. The main test is a table: each case adds its entries
 * to the same small set, and the whole tree afterwards must match, so an entry too many fails as
 * surely as one missing. The other tests read a single LeftOver directly and pin the message for a
 * directory that is not there.
 */
#include "voice/stopped_runs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/disk_posix.h"
#include "testing/temp_dir.h"

namespace norvane {

namespace {

// Everything below `root` by its path from there: a directory as "/", a
// file as its bytes.
std::map<std::string, std::string> tree_of(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // Cuts the root and the slash behind it, so `root` must not end in a slash: with "/t/d",
    // "/t/d/appvoc" becomes "appvoc".
    const std::string name = entry.path().string().substr(root.size() + 1);
    // A link to a file is not told apart from a file here: it shows the bytes it leads to.
    tree[name] = entry.is_directory() ? "/" : file_bytes(entry.path().string());
  }
  return tree;
}

// DIR with an earlier set's resource and appvoc; each case adds what a
// stopped run, or the user, left.
struct Case {
  const char* what;
  // Called once the earlier set stands, so it can link to VOC.RSC.
  std::function<void(const TempDir&)> left;
  std::map<std::string, std::string> after;
};

// Takes a backup only when it is VOC.RSC itself under a second name,
// beside a run stopped before its swap.
TEST(StoppedRunsTest, OnlyTheBackupARunLinkedIsTakenForIts) {
  // The state before a swap: the new resource and clip are still in the work directory and there
  // is no mark.
  auto work = [](const TempDir& d) {
    ::mkdir(d.path(".norvane-voice.7").c_str(), 0777);
    ::mkdir(d.path(".norvane-voice.7/appvoc").c_str(), 0777);
    put_file(d.path(".norvane-voice.7/VOC.RSC"), "new");
    put_file(d.path(".norvane-voice.7/appvoc/a.voc"), "new a");
  };
  const std::map<std::string, std::string> as_it_was = {
      {"VOC.RSC", "old"}, {"appvoc", "/"}, {"appvoc/a.voc", "old a"}};
  // Names in `more` win over those in as_it_was, which is how the case after the swap turns
  // VOC.RSC from "old" to "new".
  auto with = [&as_it_was](std::map<std::string, std::string> more) {
    std::map<std::string, std::string> tree = as_it_was;
    for (const auto& [name, bytes] : more) tree[name] = bytes;
    return tree;
  };
  const Case cases[] = {
      {"a run stopped before its swap, its backup linked",
       [&](const TempDir& d) {
         work(d);
         ::link(d.path("VOC.RSC").c_str(), d.path("VOC.RSC.bak").c_str());
       },
       as_it_was},
      {"the user's own backup of the same bytes beside a stopped run",
       [&](const TempDir& d) {
         work(d);
         // A file of its own: only its identity, not its bytes, sets it apart from the linked
         // backup above.
         put_file(d.path("VOC.RSC.bak"), "old");
       },
       with({{"VOC.RSC.bak", "old"}})},
      {"the user's own link to the resource beside a stopped run",
       [&](const TempDir& d) {
         work(d);
         ::symlink("VOC.RSC", d.path("VOC.RSC.bak").c_str());
       },
       with({{"VOC.RSC.bak", "old"}})},
      {"a second name of the resource with no stopped run",
       [](const TempDir& d) { ::link(d.path("VOC.RSC").c_str(), d.path("VOC.RSC.bak").c_str()); },
       with({{"VOC.RSC.bak", "old"}})},
      {"a run stopped after its swap: the backup is the replaced resource",
       [&](const TempDir& d) {
         // The clips are not exchanged here, so appvoc/a.voc stays "old a"; the recovery moves in
         // the resource and takes away the work directory with its "new a".
         work(d);
         ::link(d.path("VOC.RSC").c_str(), d.path("VOC.RSC.bak").c_str());
         put_file(d.path("appvoc/.norvane-voice.7"), "");
       },
       with({{"VOC.RSC", "new"}, {"VOC.RSC.bak", "old"}})},
      {"entries of a work name that are not of a run's kind",
       [](const TempDir& d) {
         // The first two have a run's name but the wrong kind for their place. The third is a
         // directory, as a run's would be, so only its name keeps it.
         put_file(d.path(".norvane-voice.7"), "mine");
         ::mkdir(d.path("appvoc/.norvane-voice.8").c_str(), 0777);
         ::mkdir(d.path(".norvane-voice.x").c_str(), 0777);
       },
       with({{".norvane-voice.7", "mine"},
             {"appvoc/.norvane-voice.8", "/"},
             {".norvane-voice.x", "/"}})},
  };
  for (const Case& c : cases) {
    TempDir dir;
    put_file(dir.path("VOC.RSC"), "old");
    ::mkdir(dir.path("appvoc").c_str(), 0777);
    put_file(dir.path("appvoc/a.voc"), "old a");
    c.left(dir);
    PosixDisk disk;
    // An empty set: recovery has to manage with what is on the disk.
    const std::map<std::string, std::string> set;
    SetFiles files(disk, dir.path(), set);
    EXPECT_TRUE(finish_stopped_runs(files).ok()) << c.what;
    EXPECT_EQ(tree_of(dir.path()), c.after) << c.what;
  }
}

TEST(StoppedRunsTest, WhatARunLeftIsReadAsItStands) {
  TempDir dir;
  put_file(dir.path("VOC.RSC"), "old");
  ::link(dir.path("VOC.RSC").c_str(), dir.path("VOC.RSC.bak").c_str());
  ::mkdir(dir.path(".norvane-voice.7").c_str(), 0777);
  put_file(dir.path(".norvane-voice.7/VOC.RSC"), "new");
  PosixDisk disk;
  const std::map<std::string, std::string> set;
  SetFiles files(disk, dir.path(), set);
  LeftOver left;
  ASSERT_TRUE(left_over(files, ".norvane-voice.7", &left).ok());
  EXPECT_EQ(left.work, ".norvane-voice.7");
  EXPECT_TRUE(left.resource_waiting);
  EXPECT_TRUE(left.backup_is_resource);
  // Unlinked first so that put_file makes a separate file with the same bytes and does not write
  // into the one shared with VOC.RSC.
  ASSERT_EQ(::unlink(dir.path("VOC.RSC.bak").c_str()), 0);
  put_file(dir.path("VOC.RSC.bak"), "old");
  ASSERT_EQ(::unlink(dir.path(".norvane-voice.7/VOC.RSC").c_str()), 0);
  // The same LeftOver is used again, so both flags must be set back to false and not merely left
  // unset.
  ASSERT_TRUE(left_over(files, ".norvane-voice.7", &left).ok());
  EXPECT_FALSE(left.resource_waiting);
  EXPECT_FALSE(left.backup_is_resource);
}

TEST(StoppedRunsTest, ADirItCannotLookInSaysSo) {
  PosixDisk disk;
  const std::map<std::string, std::string> set;
  TempDir dir;
  // "none" is never made inside the temporary directory, so the look itself fails and its reason
  // ends up in the brackets.
  SetFiles files(disk, dir.path("none"), set);
  const Status status = finish_stopped_runs(files);
  EXPECT_EQ(status.reason(),
            "cannot look in " + dir.path("none") + " (No such file or directory); nothing written");
}

}  // namespace

}  // namespace norvane
