/*
 * Runs check_clips on small scripts and compares the whole text it returns, so a change of
 * wording, order or count shows up here. Most tests use a MemoryDisk, where files, links and other
 * entries are set by path; one repeats the link and directory cases on the real disk in a
 * temporary directory. The line numbers in the expected texts are those of the play lines within
 * each script, so adding a line to a script shifts them.
 */
#include "fly/clips.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/disk_posix.h"
#include "testing/memory_disk.h"
#include "testing/temp_dir.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// Parses a script that must be free of errors. The failure is not fatal, so the test goes on with
// whatever program was parsed.
Program played(const char* text) {
  ParseResult r = parse_script(text);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(r.errors.empty()) << r.errors.front().what;
  return r.program;
}

TEST(ClipsTest, LooksForEachFileAsThePlayLineNamesItWhateverItsCase) {
  MemoryDisk disk;
  disk.files["sim/APPVOC/Contact.VOC"] = "clip";
  disk.files["sim/otherdir/ils.voc"] = "clip";
  disk.unreadable.insert("sim/otherdir/ils.voc");  // looked for, never read
  Program program = played(
      "  play \"appvoc\\contact.voc\"\n"      // 1: found in APPVOC
      "  play \"otherdir\\ils.voc\"\n"        // 2: found in otherdir, not appvoc
      "  play \"appvoc\\ils.voc\"\n"          // 3: missing
      "  play \"AppVoc\\ILS.voc\"\n"          // 4: the same file as line 3
      "  play \"appvoc\\final\\gone.voc\"\n"  // 5: no such directory
      "  play \"appvoc\\ils.voc\"\n"          // 6
      "EOF\n");
  ClipCheck check = check_clips(program, "ord.aaf", disk, "sim");
  EXPECT_FALSE(check.all_found);
  EXPECT_EQ(check.text,
            "Clip missing: sim/appvoc/ils.voc, played at ord.aaf lines 3, 4 and 6\n"
            "Clip missing: sim/appvoc/final/gone.voc, played at ord.aaf line 5\n"
            "Clips: 2 of 4 missing from sim\n");
}

TEST(ClipsTest, SaysWhenAllAreFoundOrNoneArePlayed) {
  MemoryDisk disk;
  disk.files["sim/appvoc/contact.voc"] = "clip";
  ClipCheck all =
      check_clips(played("  play \"appvoc\\contact.voc\"\nEOF\n"), "ord.aaf", disk, "sim");
  EXPECT_TRUE(all.all_found);
  EXPECT_EQ(all.text, "Clips: all 1 found in sim\n");
  // With no play lines the directory is not looked at, and the check counts as passed.
  ClipCheck none = check_clips(played("  wait(3)\nEOF\n"), "ord.aaf", disk, "sim");
  EXPECT_TRUE(none.all_found);
  EXPECT_EQ(none.text, "Clips: the adventure plays none\n");
}

// A clip is a file the simulator can open: anything else in its place is
// missing, with what it is.
TEST(ClipsTest, WhatStandsInAClipsPlaceIsNamed) {
  MemoryDisk disk;
  disk.files["sim/appvoc/contact.voc"] = "clip";
  // A file below tower.voc is what makes tower.voc a directory on this disk.
  disk.files["sim/appvoc/tower.voc/inside"] = "a directory of that name";
  disk.links["sim/appvoc/ils.voc"] = "sim/none.voc";
  // Two links that point at each other. Their names differ only in case, so they share one key in
  // the finder's listing; whichever of them is kept, following it ends in the loop.
  disk.links["sim/appvoc/VOR.voc"] = "sim/appvoc/vor.voc";
  disk.links["sim/appvoc/vor.voc"] = "sim/appvoc/VOR.voc";
  disk.others["sim/appvoc/ndb.voc"] = EntryInfo::Kind::kOther;
  // A link that leads to a file counts as found, which is why 4 of the 6 are missing and not 5.
  disk.links["sim/appvoc/linked.voc"] = "sim/appvoc/contact.voc";
  Program program = played(
      "  play \"appvoc\\contact.voc\"\n"
      "  play \"appvoc\\tower.voc\"\n"
      "  play \"appvoc\\ils.voc\"\n"
      "  play \"appvoc\\VOR.voc\"\n"
      "  play \"appvoc\\ndb.voc\"\n"
      "  play \"appvoc\\linked.voc\"\n"
      "EOF\n");
  ClipCheck check = check_clips(program, "ord.aaf", disk, "sim");
  EXPECT_FALSE(check.all_found);
  EXPECT_EQ(check.text,
            "Clip missing: sim/appvoc/tower.voc is a directory, played at ord.aaf line 2\n"
            "Clip missing: sim/appvoc/ils.voc is a link that leads nowhere, played at ord.aaf "
            "line 3\n"
            "Clip missing: sim/appvoc/VOR.voc is a link that leads round in a loop, played at "
            "ord.aaf line 4\n"
            "Clip missing: sim/appvoc/ndb.voc is not a file on a disk (a device, a pipe or a "
            "socket), played at ord.aaf line 5\n"
            "Clips: 4 of 6 missing from sim\n");
}

// The same on the real disk, whose links are followed.
TEST(ClipsTest, DirectoriesAndBrokenLinksOnTheDiskAreMissing) {
  TempDir dir;
  // In upper case, while the scripts say "appvoc", so that every lookup here also has to match
  // without regard to case on a real file system.
  ASSERT_EQ(::mkdir(dir.path("APPVOC").c_str(), 0777), 0);
  std::ofstream(dir.path("APPVOC/contact.voc")) << "clip";
  ASSERT_EQ(::mkdir(dir.path("APPVOC/tower.voc").c_str(), 0777), 0);
  // Link targets are relative to the directory that holds the link, so this one reaches
  // APPVOC/contact.voc and the clip is found.
  ASSERT_EQ(::symlink("contact.voc", dir.path("APPVOC/VOR.voc").c_str()), 0);
  ASSERT_EQ(::symlink("gone.voc", dir.path("APPVOC/ils.voc").c_str()), 0);
  // A link to itself, the shortest loop.
  ASSERT_EQ(::symlink("ndb.voc", dir.path("APPVOC/ndb.voc").c_str()), 0);
  PosixDisk disk;
  ClipCheck check = check_clips(played("  play \"appvoc\\contact.voc\"\n"
                                       "  play \"appvoc\\tower.voc\"\n"
                                       "  play \"appvoc\\vor.voc\"\n"
                                       "  play \"appvoc\\ils.voc\"\n"
                                       "  play \"appvoc\\ndb.voc\"\n"
                                       "EOF\n"),
                                "ord.aaf", disk, dir.path());
  EXPECT_FALSE(check.all_found);
  const std::string d = dir.path();
  EXPECT_EQ(
      check.text,
      printf_text("Clip missing: %s/appvoc/tower.voc is a directory, played at ord.aaf line 2\n"
                  "Clip missing: %s/appvoc/ils.voc is a link that leads nowhere, played at "
                  "ord.aaf line 4\n"
                  "Clip missing: %s/appvoc/ndb.voc is a link that leads round in a loop, "
                  "played at ord.aaf line 5\n"
                  "Clips: 3 of 5 missing from %s\n",
                  d.c_str(), d.c_str(), d.c_str(), d.c_str()));
  // The directory does not exist, so the answer is one line that names the first part of the first
  // clip, "appvoc", as what to look for.
  ClipCheck nowhere = check_clips(played("  play \"appvoc\\contact.voc\"\nEOF\n"), "ord.aaf", disk,
                                  dir.path("none"));
  EXPECT_EQ(nowhere.text, printf_text("Clips: no directory %s; give --clips the directory that "
                                      "holds appvoc\n",
                                      dir.path("none").c_str()));
  // A clip directory that cannot be listed, here a link in a loop, says why.
  ASSERT_EQ(::symlink("loop", dir.path("loop").c_str()), 0);
  ClipCheck unlisted = check_clips(played("  play \"appvoc\\contact.voc\"\nEOF\n"), "ord.aaf", disk,
                                   dir.path("loop"));
  // This directory entry exists but cannot be opened, so it takes the branch that gives the
  // system's reason. The expected words are the C library's text for ELOOP.
  EXPECT_FALSE(unlisted.all_found);
  EXPECT_EQ(unlisted.text, printf_text("Clips: %s cannot be listed: Too many levels of symbolic "
                                       "links; give --clips a directory that can be read\n",
                                       dir.path("loop").c_str()));
}

// A clip directory that is not there is one mistake, said once.
TEST(ClipsTest, AMissingClipDirectoryIsOneLine) {
  MemoryDisk disk;
  disk.files["sim/appvoc/contact.voc"] = "clip";
  const Program program = played(
      "  play \"appvoc\\contact.voc\"\n  play \"appvoc\\ils.voc\"\n  play \"tower.voc\"\nEOF\n");
  // Nothing on the disk lies below "voice", so it is reported as missing. Three clips are played,
  // yet only the first one's top directory is named as the hint.
  ClipCheck elsewhere = check_clips(program, "ord.aaf", disk, "voice");
  EXPECT_FALSE(elsewhere.all_found);
  EXPECT_EQ(elsewhere.text,
            "Clips: no directory voice; give --clips the directory that holds appvoc\n");
  // A directory with nothing in it is there, and holds none of them.
  disk.others["empty"] = EntryInfo::Kind::kDirectory;
  ClipCheck empty = check_clips(program, "ord.aaf", disk, "empty");
  EXPECT_FALSE(empty.all_found);
  // Only the summary is compared; a line for each of the three missing clips comes before it.
  EXPECT_TRUE(empty.text.ends_with("Clips: 3 of 3 missing from empty\n")) << empty.text;
}

// Missing clips are shown as the system writes paths: with backslashes on
// Windows, the directory as it was given, a separator at its end not
// doubled.
TEST(ClipsTest, PathsShownWithTheSystemsSeparator) {
  MemoryDisk disk;
  // Set to match the paths below, which are written with backslashes; the finder joins its paths
  // with this separator, so the two must agree for anything to be found.
  disk.path_separator = '\\';
  disk.files["C:\\sim\\APPVOC\\contact.voc"] = "clip";
  disk.files["C:\\sim\\APPVOC\\tower.voc\\inside"] = "a directory of that name";
  // The last clip is written with slashes and must still be shown with backslashes: names are
  // split at either sign and joined again with the disk's own.
  const Program program = played(
      "  play \"appvoc\\contact.voc\"\n  play \"appvoc\\tower.voc\"\n"
      "  play \"appvoc/final/ils.voc\"\nEOF\n");
  // Both spellings must give the same clip paths, with no doubled separator after "sim"; only the
  // summary line differs, as it repeats the directory as given.
  for (const char* directory : {"C:\\sim", "C:\\sim\\"}) {
    ClipCheck check = check_clips(program, "ord.aaf", disk, directory);
    EXPECT_EQ(check.text, printf_text("Clip missing: C:\\sim\\appvoc\\tower.voc is a directory, "
                                      "played at ord.aaf line 2\n"
                                      "Clip missing: C:\\sim\\appvoc\\final\\ils.voc, played at "
                                      "ord.aaf line 3\n"
                                      "Clips: 2 of 3 missing from %s\n",
                                      directory));
  }
}

}  // namespace

}  // namespace norvane
