/*
 * Runs DirClaim against an in-memory disk, checking which directories remain after success,
 * failure, or a hold lost to another run.
 */
#include "voice/dir_claim.h"

#include <gtest/gtest.h>

#include "testing/memory_disk.h"

namespace norvane {

namespace {

TEST(DirClaimTest, MakesTheWayAndTakesAwayOnlyWhatItMade) {
  MemoryDisk disk;
  // Kept in `others`, apart from what the claim makes, so an empty `directories` below shows that
  // everything made is gone.
  disk.others["a"] = EntryInfo::Kind::kDirectory;
  DirClaim claim(disk, "a/b/c");
  ASSERT_TRUE(claim.make().ok());
  EXPECT_TRUE(disk.directories.count("a/b"));
  EXPECT_TRUE(disk.directories.count("a/b/c"));
  claim.take_away_made();
  EXPECT_TRUE(disk.directories.empty());
  EXPECT_TRUE(disk.others.count("a"));
}

TEST(DirClaimTest, ADirectoryThatCannotBeMadeTakesAwayTheWay) {
  MemoryDisk disk;
  // Only the last step fails: "a" has been made by then and has to go again.
  disk.uncreatable.insert("a/b");
  DirClaim claim(disk, "a/b");
  EXPECT_EQ(claim.make().reason(), "cannot create directory a/b (Permission denied)");
  EXPECT_TRUE(disk.directories.empty());
}

TEST(DirClaimTest, ADirHeldByAnotherRunIsThatRunsWithWhatWasMadeForIt) {
  MemoryDisk disk;
  DirClaim claim(disk, "a/b");
  ASSERT_TRUE(claim.make().ok());
  // Set after make(), as if another run took the hold between the two calls.
  disk.held.insert("a/b");
  EXPECT_EQ(claim.hold().reason(),
            "another norvane-voice is at work in a/b; run it again when that one has ended");
  EXPECT_TRUE(disk.directories.count("a/b"));
}

TEST(DirClaimTest, AHoldLastsAsLongAsTheClaim) {
  MemoryDisk disk;
  {
    DirClaim claim(disk, "a");
    ASSERT_TRUE(claim.make().ok());
    ASSERT_TRUE(claim.hold().ok());
    EXPECT_TRUE(disk.held.count("a"));
    // The refused claim must not disturb the first one's hold, which ends with the scope.
    DirClaim second(disk, "a");
    EXPECT_FALSE(second.hold().ok());
  }
  EXPECT_FALSE(disk.held.count("a"));
}

}  // namespace

}  // namespace norvane
