#include "platform/disk_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "testing/temp_dir.h"

namespace {

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file made for writing, or null.
std::unique_ptr<WritableFile> create(WindowsDisk& disk, const std::string& path) {
  Status status;
  return disk.create_file(path, &status);
}

// There, but not to be read or replaced: the system says why.
bool refused(const Status& status) {
  return !status.ok() && !status.is_missing() && !status.reason().empty();
}

TEST(WindowsDiskTest, ReadsWholeFilesAndTellsMissingFromUnreadable) {
  TempDir dir;
  WindowsDisk disk;
  std::string bytes;
  EXPECT_TRUE(disk.read_file(dir.path("none"), &bytes).is_missing());
  EXPECT_TRUE(disk.read_file(dir.path("none/ord.app"), &bytes).is_missing());
  EXPECT_TRUE(disk.read_file(dir.path("none\\ord.app"), &bytes).is_missing());
  // No file can have that name, so there is none.
  EXPECT_TRUE(disk.read_file(dir.path("ord?.app"), &bytes).is_missing());
  EXPECT_FALSE(create(disk, dir.path("ord?.aaf")));
  // Bytes as they are: line ends and a Ctrl-Z are not the disk's business.
  std::string big = std::string(200000, 'x') + "\r\n\n\r\x1a" + "tail";
  write_bytes(dir.path("big"), big);
  EXPECT_TRUE(disk.read_file(dir.path("big"), &bytes).ok());
  EXPECT_EQ(bytes, big);
  ASSERT_TRUE(std::filesystem::create_directory(dir.path("folder")));
  EXPECT_TRUE(refused(disk.read_file(dir.path("folder"), &bytes)));
  // A file that another program holds open for itself alone.
  write_bytes(dir.path("locked"), "x");
  HANDLE locked = CreateFileA(dir.path("locked").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(refused(disk.read_file(dir.path("locked"), &bytes)));
  CloseHandle(locked);
}

TEST(WindowsDiskTest, ListsADirectorysEntries) {
  TempDir dir;
  WindowsDisk disk;
  std::vector<std::string> names = {"left over"};
  EXPECT_TRUE(disk.list_directory(dir.path("none"), &names).is_missing());
  EXPECT_TRUE(names.empty());
  ASSERT_TRUE(std::filesystem::create_directory(dir.path("APPVOC")));
  write_bytes(dir.path("APPVOC\\Contact.VOC"), "clip");
  write_bytes(dir.path("ord.aaf"), "text");
  ASSERT_TRUE(disk.list_directory(dir.path(), &names).ok());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"APPVOC", "ord.aaf"}));
  ASSERT_TRUE(disk.list_directory(dir.path("APPVOC"), &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"Contact.VOC"});
}

TEST(WindowsDiskTest, ReplacingFileAppearsOnlyWhenClosed) {
  TempDir dir;
  WindowsDisk disk;
  std::string target = dir.path("ord.aaf");
  write_bytes(target, "old");
  {
    auto file = create(disk, target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->append("new\r\n").ok());
    EXPECT_TRUE(file->append("line\n").ok());
    EXPECT_EQ(file_bytes(target), "old");
    EXPECT_TRUE(file->close().ok());
  }
  // Nothing doubles or adds a carriage return.
  EXPECT_EQ(file_bytes(target), "new\r\nline\n");
  {
    auto file = create(disk, target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->append("abandoned").ok());
  }
  EXPECT_EQ(file_bytes(target), "new\r\nline\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.aaf"});
}

// Names the way Windows reads them: backslashes, and a drive letter with a
// name relative to that drive's current directory (A:ORD).
TEST(WindowsDiskTest, DriveLettersAndBackslashes) {
  TempDir dir;
  CurrentDirectory inside(dir.path());
  WindowsDisk disk;
  ASSERT_TRUE(std::filesystem::create_directory("sub"));
  write_bytes("sub/ord.app", "description");
  std::string bytes;
  EXPECT_TRUE(disk.read_file("sub\\ord.app", &bytes).ok());
  EXPECT_EQ(bytes, "description");

  const std::string drive = std::filesystem::current_path().string().substr(0, 2);
  ASSERT_EQ(drive[1], ':');
  auto file = create(disk, drive + "ord.aaf");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("adventure").ok());
  EXPECT_TRUE(file->close().ok());
  EXPECT_EQ(file_bytes("ord.aaf"), "adventure");
  EXPECT_TRUE(disk.read_file(drive + "sub\\ord.app", &bytes).ok());
  EXPECT_EQ(bytes, "description");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ord.aaf", "sub"}));
}

TEST(WindowsDiskTest, ReadOnlyFileIsNotReplaced) {
  TempDir dir;
  WindowsDisk disk;
  std::string target = dir.path("ord.aaf");
  write_bytes(target, "kept");
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  Status status;
  EXPECT_FALSE(disk.create_file(target, &status));
  EXPECT_TRUE(refused(status));
  EXPECT_EQ(file_bytes(target), "kept");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.aaf"});
  // TempDir could not remove it otherwise.
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A target that is a directory, or a file that another program holds open
// without letting it be replaced, stays; the temporary file goes.
TEST(WindowsDiskTest, FailedReplaceLeavesTheTargetAndNoTemporary) {
  TempDir dir;
  WindowsDisk disk;
  ASSERT_TRUE(std::filesystem::create_directory(dir.path("folder.aaf")));
  auto file = create(disk, dir.path("folder.aaf"));
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("text").ok());
  EXPECT_FALSE(file->close().ok());
  file.reset();
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"folder.aaf"});

  std::string target = dir.path("ord.aaf");
  write_bytes(target, "earlier");
  HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  file = create(disk, target);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("text").ok());
  EXPECT_FALSE(file->close().ok());
  file.reset();
  CloseHandle(held);
  EXPECT_EQ(file_bytes(target), "earlier");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"folder.aaf", "ord.aaf"}));
}

TEST(WindowsDiskTest, FileInMissingDirectoryCannotBeCreated) {
  TempDir dir;
  WindowsDisk disk;
  EXPECT_FALSE(create(disk, dir.path("no/ord.aaf")));
  EXPECT_FALSE(create(disk, dir.path("no\\ord.aaf")));
}

// Reading in pieces; two spellings of one file are one file; a failure
// says why.
TEST(WindowsDiskTest, FilesReadInPiecesAndKnownUnderAnyName) {
  TempDir dir;
  WindowsDisk disk;
  write_bytes(dir.path("ord.app"), "21000 -25536");
  Status status = Status::failed("not opened");
  auto file = disk.open_file(dir.path("ord.app"), &status);
  ASSERT_TRUE(file);
  EXPECT_TRUE(status.ok());
  EXPECT_TRUE(file->regular());
  char piece[5];
  size_t got = 0;
  EXPECT_TRUE(file->read(piece, sizeof piece, &got).ok());
  EXPECT_EQ(std::string(piece, got), "21000");
  file.reset();
  EXPECT_FALSE(disk.open_file(dir.path("none"), &status));
  EXPECT_TRUE(status.is_missing());
  EXPECT_NE(status.reason(), "");

  std::string backslashed = dir.path("ord.app");
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  EXPECT_TRUE(disk.same_file(dir.path("ord.app"), backslashed));
  write_bytes(dir.path("ord.aaf"), "21000 -25536");
  EXPECT_FALSE(disk.same_file(dir.path("ord.app"), dir.path("ord.aaf")));
  EXPECT_FALSE(disk.same_file(dir.path("none"), dir.path("none")));
}

// A replaced file keeps its attributes; space can be taken ahead.
TEST(WindowsDiskTest, ReplacedFileKeepsItsAttributes) {
  TempDir dir;
  WindowsDisk disk;
  std::string target = dir.path("ord.aaf");
  write_bytes(target, "earlier");
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
  auto file = create(disk, target);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("n").ok());
  EXPECT_TRUE(file->reserve(4096).ok());
  EXPECT_TRUE(file->append("ew").ok());
  EXPECT_TRUE(file->close().ok());
  EXPECT_EQ(file_bytes(target), "new");
  EXPECT_TRUE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
