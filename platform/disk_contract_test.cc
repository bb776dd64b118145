#include "platform/disk_contract_test.h"

#include <algorithm>

TEST_P(DiskContractTest, ReadsWholeFilesAndTellsMissingFromUnreadable) {
  DiskPlace& place = *place_;
  std::string bytes = "left over";
  EXPECT_EQ(disk_.read_file(place.path("none"), &bytes), ReadStatus::kMissing);
  EXPECT_EQ(disk_.read_file(place.path("none/ord.app"), &bytes), ReadStatus::kMissing);
  EXPECT_NE(disk_.failure(), "");
  // Bytes as they are: line ends and a Ctrl-Z are not the disk's business.
  const std::string big = std::string(200000, 'x') + "\r\n\n\r\x1a" + "tail";
  place.put("big", big);
  EXPECT_EQ(disk_.read_file(place.path("big"), &bytes), ReadStatus::kOk);
  EXPECT_EQ(bytes, big);
  place.put_unreadable("folder");
  EXPECT_EQ(disk_.read_file(place.path("folder"), &bytes), ReadStatus::kUnreadable);
  EXPECT_NE(disk_.failure(), "");
}

TEST_P(DiskContractTest, ListsADirectorysEntries) {
  DiskPlace& place = *place_;
  std::vector<std::string> names = {"left over"};
  EXPECT_EQ(disk_.list_directory(place.path("none"), &names), ReadStatus::kMissing);
  EXPECT_TRUE(names.empty());
  place.put("APPVOC/Contact.VOC", "clip");
  place.put("ord.aaf", "text");
  ASSERT_EQ(disk_.list_directory(place.root(), &names), ReadStatus::kOk);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"APPVOC", "ord.aaf"}));
  ASSERT_EQ(disk_.list_directory(place.path("APPVOC"), &names), ReadStatus::kOk);
  EXPECT_EQ(names, std::vector<std::string>{"Contact.VOC"});
}

// The new text replaces the earlier file whole, and only once it is
// closed; a file given up before then leaves the earlier one. Space taken
// ahead changes nothing of the text.
TEST_P(DiskContractTest, ReplacingFileAppearsWholeOnlyWhenClosed) {
  DiskPlace& place = *place_;
  const std::string target = place.path("ord.aaf");
  place.put("ord.aaf", "old, and longer than the new text");
  {
    auto file = disk_.create_file(target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->append("new\r\n"));
    EXPECT_TRUE(file->reserve(4096));
    EXPECT_TRUE(file->append("line\n"));
    EXPECT_EQ(place.bytes_of("ord.aaf"), "old, and longer than the new text");
    EXPECT_TRUE(file->close());
    EXPECT_EQ(file->failure(), "");
  }
  // Nothing doubles or adds a carriage return.
  EXPECT_EQ(place.bytes_of("ord.aaf"), "new\r\nline\n");
  {
    auto file = disk_.create_file(target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->append("abandoned"));
  }
  EXPECT_EQ(place.bytes_of("ord.aaf"), "new\r\nline\n");
  EXPECT_EQ(place.entries(), std::vector<std::string>{"ord.aaf"});
}

// A replacement that fails says why and leaves what stood there as it was,
// with no temporary file beside it.
TEST_P(DiskContractTest, FailedReplaceLeavesWhatStoodThereAndNoTemporary) {
  DiskPlace& place = *place_;
  const std::vector<std::string> targets = place.put_unreplaceable();
  ASSERT_FALSE(targets.empty());
  const std::vector<std::string> before = place.entries();
  for (const std::string& target : targets) {
    const std::string earlier = place.bytes_of(target);
    auto file = disk_.create_file(place.path(target));
    ASSERT_TRUE(file) << target;
    file->append("text");
    EXPECT_FALSE(file->close()) << target;
    EXPECT_NE(file->failure(), "") << target;
    file.reset();
    EXPECT_EQ(place.bytes_of(target), earlier) << target;
    EXPECT_EQ(place.entries(), before) << target;
  }
}

TEST_P(FolderDiskContractTest, FileInMissingFolderCannotBeCreated) {
  FolderDiskPlace& place = *place_;
  EXPECT_FALSE(disk_.create_file(place.path("no/ord.aaf")));
  EXPECT_NE(disk_.failure(), "");
  EXPECT_FALSE(disk_.create_file(place.another_spelling("no/ord.aaf")));
  EXPECT_EQ(place.entries(), std::vector<std::string>{});
}

// Reading in pieces; two spellings of one file are one file; a failure
// says why.
TEST_P(DiskContractTest, FilesReadInPiecesAndKnownUnderAnyName) {
  DiskPlace& place = *place_;
  place.put("ord.app", "21000 -25536");
  ReadStatus status = ReadStatus::kUnreadable;
  auto file = disk_.open_file(place.path("ord.app"), &status);
  ASSERT_TRUE(file);
  EXPECT_EQ(status, ReadStatus::kOk);
  EXPECT_TRUE(file->regular());
  char piece[5];
  EXPECT_EQ(std::string(piece, file->read(piece, sizeof piece)), "21000");
  EXPECT_EQ(std::string(piece, file->read(piece, sizeof piece)), " -255");
  EXPECT_EQ(file->failure(), "");
  file.reset();
  EXPECT_FALSE(disk_.open_file(place.path("none"), &status));
  EXPECT_EQ(status, ReadStatus::kMissing);
  EXPECT_NE(disk_.failure(), "");

  EXPECT_TRUE(disk_.same_file(place.path("ord.app"), place.another_spelling("ord.app")));
  place.put("ord.aaf", "21000 -25536");
  EXPECT_FALSE(disk_.same_file(place.path("ord.app"), place.path("ord.aaf")));
  EXPECT_FALSE(disk_.same_file(place.path("none"), place.path("none")));
}

// A file that replaces another keeps the mark the disk keeps, space taken
// ahead or not.
TEST_P(FolderDiskContractTest, ReplacedFileKeepsItsMark) {
  FolderDiskPlace& place = *place_;
  place.put("ord.aaf", "earlier");
  ASSERT_TRUE(place.mark("ord.aaf"));
  auto file = disk_.create_file(place.path("ord.aaf"));
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("n"));
  EXPECT_TRUE(file->reserve(4096));
  EXPECT_TRUE(file->append("ew"));
  EXPECT_TRUE(file->close());
  EXPECT_EQ(place.bytes_of("ord.aaf"), "new");
  EXPECT_TRUE(place.marked("ord.aaf"));
}
