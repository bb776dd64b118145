/*
 * Runs check_clips on short scripts against an in-memory disk and compares the whole report, so
 * its wording, the order of its lines and the line numbers are all pinned here. Each script passes
 * through parse_script first, and the numbers expected in the report count the lines of the script
 * string from 1.
 */
#include "fly/clips.h"

#include <gtest/gtest.h>

#include "testing/memory_disk.h"

namespace {

// A parse error marks the test failed but does not stop it; errors.front() is read only on that
// failure, when the list has an entry.
Program played(const char* text) {
  ParseResult r = parse_script(text);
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
  ClipCheck none = check_clips(played("  wait(3)\nEOF\n"), "ord.aaf", disk, "sim");
  // With nothing played, all_found keeps its default of true.
  EXPECT_TRUE(none.all_found);
  EXPECT_EQ(none.text, "Clips: the adventure plays none\n");
  // A clip directory that is not there holds none of them.
  ClipCheck elsewhere =
      check_clips(played("  play \"appvoc\\contact.voc\"\nEOF\n"), "ord.aaf", disk, "voice");
  EXPECT_FALSE(elsewhere.all_found);
  EXPECT_EQ(elsewhere.text,
            "Clip missing: voice/appvoc/contact.voc, played at ord.aaf line 1\n"
            "Clips: 1 of 1 missing from voice\n");
}

}  // namespace
