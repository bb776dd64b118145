#include "platform/disk_contract_test.h"

#include <algorithm>

namespace norvane {

TEST_P(DiskContractTest, ReadsWholeFilesAndTellsMissingFromUnreadable) {
  DiskPlace& place = *place_;
  std::string bytes = "left over";
  EXPECT_TRUE(disk_.read_file(place.path("none"), SIZE_MAX, &bytes).is_missing());
  const Status missing = disk_.read_file(place.path("none/ord.app"), SIZE_MAX, &bytes);
  EXPECT_TRUE(missing.is_missing());
  EXPECT_NE(missing.reason(), "");
  // Bytes as they are: line ends and a Ctrl-Z are not the disk's business.
  const std::string big = std::string(200000, 'x') + "\r\n\n\r\x1a" + "tail";
  place.put("big", big);
  EXPECT_TRUE(disk_.read_file(place.path("big"), SIZE_MAX, &bytes).ok());
  EXPECT_EQ(bytes, big);
  // A limit as long as the file reads it whole; one byte shorter, not at all.
  EXPECT_TRUE(disk_.read_file(place.path("big"), big.size(), &bytes).ok());
  EXPECT_EQ(bytes, big);
  const Status too_long = disk_.read_file(place.path("big"), big.size() - 1, &bytes);
  EXPECT_EQ(too_long.reason(),
            "longer than the " + std::to_string(big.size() - 1) + " bytes such a file may have");
  EXPECT_EQ(bytes, "");
  place.put_unreadable("folder");
  const Status unreadable = disk_.read_file(place.path("folder"), SIZE_MAX, &bytes);
  EXPECT_FALSE(unreadable.ok() || unreadable.is_missing());
  EXPECT_NE(unreadable.reason(), "");
}

TEST_P(DiskContractTest, ListsADirectorysEntries) {
  DiskPlace& place = *place_;
  std::vector<std::string> names = {"left over"};
  EXPECT_TRUE(disk_.list_directory(place.path("none"), &names).is_missing());
  EXPECT_TRUE(names.empty());
  place.put("APPVOC/Contact.VOC", "clip");
  place.put("ord.aaf", "text");
  ASSERT_TRUE(disk_.list_directory(place.root(), &names).ok());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"APPVOC", "ord.aaf"}));
  ASSERT_TRUE(disk_.list_directory(place.path("APPVOC"), &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"Contact.VOC"});
}

// What stands at a path, without opening it; nothing there is no failure.
TEST_P(DiskContractTest, TellsWhatStandsAtAPath) {
  DiskPlace& place = *place_;
  place.put("APPVOC/Contact.VOC", "clip");
  place.put_unreadable("APPVOC/ils.voc");
  using Kind = EntryInfo::Kind;
  const std::pair<const char*, Kind> cases[] = {
      {"APPVOC/Contact.VOC", Kind::kFile}, {"APPVOC", Kind::kDirectory},
      {"APPVOC/none.voc", Kind::kMissing}, {"APPVOC/Contact.VOC/none.voc", Kind::kMissing},
      {"none/none.voc", Kind::kMissing},
  };
  for (const auto& [name, kind] : cases) {
    EntryInfo info;
    EXPECT_TRUE(disk_.look_at(place.path(name), &info).ok()) << name;
    EXPECT_EQ(info.kind, kind) << name;
    EXPECT_EQ(info.followed, kind) << name;
  }
  // Something that cannot be read is there all the same.
  EntryInfo info;
  EXPECT_TRUE(disk_.look_at(place.path("APPVOC/ils.voc"), &info).ok());
  EXPECT_NE(info.kind, Kind::kMissing);
}

// The new text replaces the earlier file whole, and only once it is
// closed; a file given up before then leaves the earlier one. Space taken
// ahead changes nothing of the text.
TEST_P(DiskContractTest, ReplacingFileAppearsWholeOnlyWhenClosed) {
  DiskPlace& place = *place_;
  const std::string target = place.path("ord.aaf");
  place.put("ord.aaf", "old, and longer than the new text");
  {
    Status status;
    auto file = disk_.create_file(target, &status);
    ASSERT_TRUE(file);
    EXPECT_TRUE(status.ok());
    EXPECT_TRUE(file->append("new\r\n").ok());
    EXPECT_TRUE(file->reserve(4096).ok());
    EXPECT_TRUE(file->append("line\n").ok());
    EXPECT_EQ(place.bytes_of("ord.aaf"), "old, and longer than the new text");
    status = file->close();
    EXPECT_TRUE(status.ok());
    EXPECT_EQ(status.reason(), "");
  }
  // Nothing doubles or adds a carriage return.
  EXPECT_EQ(place.bytes_of("ord.aaf"), "new\r\nline\n");
  {
    Status status;
    auto file = disk_.create_file(target, &status);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->append("abandoned").ok());
  }
  EXPECT_EQ(place.bytes_of("ord.aaf"), "new\r\nline\n");
  EXPECT_EQ(place.entries(), std::vector<std::string>{"ord.aaf"});
}

// A file closed without waiting for the disk is in place whole all the
// same, and the wait for it then succeeds, as it does for the entries of
// its directory; there is none for a file that is not there.
TEST_P(DiskContractTest, FileClosedUnsyncedIsInPlaceAndMadeDurable) {
  DiskPlace& place = *place_;
  const std::string target = place.path("ord.aaf");
  place.put("ord.aaf", "old");
  Status status;
  auto file = disk_.create_file(target, &status);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("new\r\n").ok());
  EXPECT_TRUE(file->close_unsynced().ok());
  EXPECT_FALSE(file->close().ok());
  EXPECT_EQ(place.bytes_of("ord.aaf"), "new\r\n");
  EXPECT_EQ(place.entries(), std::vector<std::string>{"ord.aaf"});
  EXPECT_TRUE(disk_.make_durable(target).ok());
  EXPECT_TRUE(disk_.make_durable(place.root()).ok());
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
    Status status;
    auto file = disk_.create_file(place.path(target), &status);
    ASSERT_TRUE(file) << target;
    // The append or only the close may fail; the close gives the first
    // failure either way.
    (void)file->append("text");
    status = file->close();
    EXPECT_FALSE(status.ok()) << target;
    EXPECT_NE(status.reason(), "") << target;
    file.reset();
    EXPECT_EQ(place.bytes_of(target), earlier) << target;
    EXPECT_EQ(place.entries(), before) << target;
    // So does a whole file written in one call.
    status = disk_.write_file(place.path(target), "text");
    EXPECT_FALSE(status.ok()) << target;
    EXPECT_NE(status.reason(), "") << target;
    EXPECT_EQ(place.bytes_of(target), earlier) << target;
    EXPECT_EQ(place.entries(), before) << target;
  }
}

// A whole file written in one call replaces the earlier one; one that
// cannot be written fails as a replacement does (below).
TEST_P(DiskContractTest, WritesAWholeFileInOneCall) {
  DiskPlace& place = *place_;
  place.put("ord.aaf", "old, and longer than the new text");
  EXPECT_TRUE(disk_.write_file(place.path("ord.aaf"), "new\r\n\x1a").ok());
  EXPECT_EQ(place.bytes_of("ord.aaf"), "new\r\n\x1a");
  EXPECT_TRUE(disk_.write_file(place.path("ord.svg"), "").ok());
  EXPECT_EQ(place.entries(), (std::vector<std::string>{"ord.aaf", "ord.svg"}));
}

TEST_P(FolderDiskContractTest, FileInMissingFolderCannotBeCreated) {
  FolderDiskPlace& place = *place_;
  Status status;
  EXPECT_FALSE(disk_.create_file(place.path("no/ord.aaf"), &status));
  EXPECT_NE(status.reason(), "");
  EXPECT_FALSE(disk_.create_file(place.another_spelling("no/ord.aaf"), &status));
  EXPECT_EQ(place.entries(), std::vector<std::string>{});
}

// Reading in pieces; two spellings of one file are one file; a failure
// says why.
TEST_P(DiskContractTest, FilesReadInPiecesAndKnownUnderAnyName) {
  DiskPlace& place = *place_;
  place.put("ord.app", "21000 -25536");
  Status status = Status::failed("not opened");
  auto file = disk_.open_file(place.path("ord.app"), &status);
  ASSERT_TRUE(file);
  EXPECT_TRUE(status.ok());
  EXPECT_TRUE(file->regular());
  char piece[5];
  size_t got = 0;
  EXPECT_TRUE(file->read(piece, sizeof piece, &got).ok());
  EXPECT_EQ(std::string(piece, got), "21000");
  status = file->read(piece, sizeof piece, &got);
  EXPECT_EQ(std::string(piece, got), " -255");
  EXPECT_TRUE(status.ok());
  EXPECT_EQ(status.reason(), "");
  file.reset();
  EXPECT_FALSE(disk_.open_file(place.path("none"), &status));
  EXPECT_TRUE(status.is_missing());
  EXPECT_NE(status.reason(), "");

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
  Status status;
  auto file = disk_.create_file(place.path("ord.aaf"), &status);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("n").ok());
  EXPECT_TRUE(file->reserve(4096).ok());
  EXPECT_TRUE(file->append("ew").ok());
  EXPECT_TRUE(file->close().ok());
  EXPECT_EQ(place.bytes_of("ord.aaf"), "new");
  EXPECT_TRUE(place.marked("ord.aaf"));
}

namespace {

EntryInfo::Kind kind_of(SetDisk& disk, const std::string& path) {
  EntryInfo info;
  EXPECT_TRUE(disk.look_at(path, &info).ok()) << path;
  return info.kind;
}

}  // namespace

// Directories made and taken away, names added and moved, and a swap of
// two directories in one step; each refusal with the system's reason.
TEST_P(SetDiskContractTest, MakesMovesAndSwapsWholeEntries) {
  DiskPlace& place = *place_;
  using Kind = EntryInfo::Kind;
  EXPECT_EQ(kind_of(disk_, place.path("set")), Kind::kMissing);
  EXPECT_EQ(kind_of(disk_, place.path("none/set")), Kind::kMissing);
  ASSERT_TRUE(disk_.make_directory(place.path("set")).ok());
  EXPECT_EQ(kind_of(disk_, place.path("set")), Kind::kDirectory);
  const Status again = disk_.make_directory(place.path("set"));
  EXPECT_FALSE(again.ok());
  EXPECT_NE(again.reason(), "");

  place.put("old/clip", "old");
  place.put("set/clip", "new");
  EntryInfo info;
  ASSERT_TRUE(disk_.look_at(place.path("old/clip"), &info).ok());
  EXPECT_EQ(info.kind, Kind::kFile);
  EXPECT_TRUE(info.owned);
  ASSERT_TRUE(disk_.set_mode(place.path("old/clip"), 0640).ok());
  ASSERT_TRUE(disk_.look_at(place.path("old/clip"), &info).ok());
  EXPECT_EQ(info.mode, 0640u);

  // A second name, which an existing name refuses.
  ASSERT_TRUE(disk_.link(place.path("old/clip"), place.path("set/kept")).ok());
  EXPECT_EQ(place.bytes_of("set/kept"), "old");
  EXPECT_FALSE(disk_.link(place.path("old/clip"), place.path("set/kept")).ok());
  EXPECT_TRUE(disk_.link(place.path("old/none"), place.path("set/none")).is_missing());

  ASSERT_TRUE(disk_.exchange(place.path("old"), place.path("set")).ok());
  EXPECT_EQ(place.bytes_of("old/clip"), "new");
  EXPECT_EQ(place.bytes_of("old/kept"), "old");
  EXPECT_EQ(place.bytes_of("set/clip"), "old");
  EXPECT_FALSE(disk_.exchange(place.path("old"), place.path("none")).ok());
  EXPECT_EQ(place.bytes_of("old/clip"), "new");

  // A move replaces a file; a directory goes only once it is empty.
  ASSERT_TRUE(disk_.rename(place.path("old/kept"), place.path("old/clip")).ok());
  EXPECT_EQ(place.bytes_of("old/clip"), "old");
  EXPECT_EQ(kind_of(disk_, place.path("old/kept")), Kind::kMissing);
  EXPECT_FALSE(disk_.remove(place.path("old")).ok());
  ASSERT_TRUE(disk_.remove(place.path("old/clip")).ok());
  ASSERT_TRUE(disk_.remove(place.path("old")).ok());
  EXPECT_EQ(kind_of(disk_, place.path("old")), Kind::kMissing);
  EXPECT_TRUE(disk_.remove(place.path("old")).is_missing());
  ASSERT_TRUE(disk_.rename(place.path("set"), place.path("moved")).ok());
  EXPECT_EQ(place.bytes_of("moved/clip"), "old");
  EXPECT_EQ(place.entries(), std::vector<std::string>{"moved"});
}

// A directory is held by one hold at a time: a second fails at once and
// says so until the first is let go, and the directory's neighbours and
// those below it are free meanwhile. Where no directory stands nothing is
// held.
TEST_P(SetDiskContractTest, HoldsADirectoryForOneHoldAtATime) {
  DiskPlace& place = *place_;
  place.put("set/below/clip", "clip");
  struct Attempt {
    std::unique_ptr<DirectoryHold> hold;
    Status status;
    bool held_already = true;
  };
  auto hold = [&](const std::string& path) {
    Attempt attempt;
    attempt.hold = disk_.hold_directory(path, &attempt.status, &attempt.held_already);
    return attempt;
  };
  for (const char* nothing : {"none", "none/set", "set/below/clip"}) {
    const Attempt missing = hold(place.path(nothing));
    EXPECT_FALSE(missing.hold) << nothing;
    EXPECT_TRUE(missing.status.is_missing()) << nothing;
    EXPECT_NE(missing.status.reason(), "") << nothing;
    EXPECT_FALSE(missing.held_already) << nothing;
  }
  Attempt first = hold(place.path("set"));
  ASSERT_TRUE(first.hold);
  EXPECT_TRUE(first.status.ok());
  EXPECT_FALSE(first.held_already);
  const Attempt second = hold(place.path("set"));
  EXPECT_FALSE(second.hold);
  EXPECT_FALSE(second.status.ok() || second.status.is_missing());
  EXPECT_NE(second.status.reason(), "");
  EXPECT_TRUE(second.held_already);
  EXPECT_TRUE(hold(place.path("set/below")).hold);
  EXPECT_TRUE(hold(place.root()).hold);
  first.hold.reset();
  const Attempt again = hold(place.path("set"));
  EXPECT_TRUE(again.hold);
  EXPECT_FALSE(again.held_already);
  EXPECT_EQ(place.bytes_of("set/below/clip"), "clip");
}

}  // namespace norvane
