/*
 * Checks temporary names in both directions, the removal of leftovers on a MemoryDisk, and the
 * process queries on the real machine. The removal tests pass seven_and_nine_ended in place of
 * process_running, so their outcome does not hang on which processes happen to run; the last test
 * alone asks the system.
 */
#include "platform/temporary_file.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/process.h"
#include "testing/memory_disk.h"

namespace norvane {

namespace {

TEST(TemporaryFileTest, NameIsTheTargetsWithProcessAndCount) {
  EXPECT_EQ(temporary_name("ord.aaf", 255, 4242, 0), "ord.aaf.4242.0");
  EXPECT_EQ(temporary_name("ord.aaf", 255, 4294967295u, 7), "ord.aaf.4294967295.7");
  // Cut short to the limit, the suffix whole.
  EXPECT_EQ(temporary_name("ord.aaf", 12, 42, 3), "ord.aaf.42.3");
  // The suffix ".42.3" takes 5 characters: limit 12 leaves room for all 7 of "ord.aaf", limit 11
  // for 6.
  EXPECT_EQ(temporary_name("ord.aaf", 11, 42, 3), "ord.aa.42.3");
  // Limit 4 is below the suffix's 5, so the result is longer than the limit.
  EXPECT_EQ(temporary_name("ord.aaf", 4, 42, 3), ".42.3");
}

TEST(TemporaryFileTest, MakerIsReadOnlyFromAWholeNameOfTheForm) {
  const struct {
    const char* entry;
    std::optional<uint32_t> maker;
  } cases[] = {
      {"ord.aaf.4242.0", 4242u},
      {"ord.aaf.4294967295.12", 4294967295u},
      {"ord.aaf.4294967296.0", std::nullopt},  // no process id
      {"ord.aaf", std::nullopt},
      {"ord.aaf.", std::nullopt},
      {"ord.aaf.4242", std::nullopt},
      {"ord.aaf.4242.", std::nullopt},
      {"ord.aaf.4242.0.1", std::nullopt},
      {"ord.aaf.42x.0", std::nullopt},
      {"ord.aaf.-1.0", std::nullopt},
      {"ord.aaf..0", std::nullopt},
      {"ord.aaf4242.0", std::nullopt},
      {"ord.aa.4242.0", std::nullopt},  // cut short, or another target's
      {"kord.aaf.4242.0", std::nullopt},
      {"ORD.AAF.4242.0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(temporary_maker("ord.aaf", c.entry), c.maker) << c.entry;
}

// Runs 7 and 9 have ended; 8 still runs.
bool seven_and_nine_ended(uint32_t id) { return id != 7 && id != 9; }

TEST(TemporaryFileTest, OnlyThoseOfEndedRunsForThatNameAreTakenAway) {
  MemoryDisk disk;
  // Only .7.0 and .9.3 of ord.aaf in d qualify: 8 still runs, and the rest have another own name,
  // no count or another directory.
  for (const char* name : {"d/ord.aaf", "d/ord.aaf.7.0", "d/ord.aaf.9.3", "d/ord.aaf.8.0",
                           "d/ord.app.7.0", "d/ord.aaf.7", "d/kord.aaf.7.0", "e/ord.aaf.7.0"})
    disk.files.emplace(name, name);
  // Has the form and an ended maker, but must stay because it is a directory.
  disk.others["d/ord.aaf.9.4"] = EntryInfo::Kind::kDirectory;
  std::vector<std::string> taken;
  ASSERT_TRUE(take_away_stale_temporaries(disk, "d/ord.aaf", seven_and_nine_ended, &taken).ok());
  // Compared in order, which holds because the names are sorted before the removals.
  EXPECT_EQ(taken, (std::vector<std::string>{"d/ord.aaf.7.0", "d/ord.aaf.9.3"}));
  std::set<std::string> left;
  for (const auto& [name, bytes] : disk.files) left.insert(name);
  EXPECT_EQ(left, (std::set<std::string>{"d/ord.aaf", "d/ord.aaf.8.0", "d/ord.app.7.0",
                                         "d/ord.aaf.7", "d/kord.aaf.7.0", "e/ord.aaf.7.0"}));
  EXPECT_TRUE(disk.others.count("d/ord.aaf.9.4"));
}

TEST(TemporaryFileTest, OneThatCannotBeTakenAwayGivesTheReason) {
  MemoryDisk disk;
  std::vector<std::string> taken;
  // The disk holds nothing, so it is the listing that fails, before any removal.
  const Status missing =
      take_away_stale_temporaries(disk, "none/ord.aaf", seven_and_nine_ended, &taken);
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(taken.empty());
}

TEST(ProcessTest, ThisProgramRunsAndAnIdPastEveryProcessDoesNot) {
  EXPECT_NE(process_id(), 0u);
  EXPECT_TRUE(process_running(process_id()));
  EXPECT_TRUE(process_running(0));
  // Past INT_MAX (2147483647), where the POSIX version answers without calling kill().
  EXPECT_FALSE(process_running(4000000000u));
}

}  // namespace

}  // namespace norvane
