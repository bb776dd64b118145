#include "platform/disk_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "platform/disk_contract_test.h"
#include "testing/temp_dir.h"

namespace norvane {

namespace {

// There, but not to be read or replaced: the system says why.
bool refused(const Status& status) {
  return !status.ok() && !status.is_missing() && !status.reason().empty();
}

// A folder, or a file that another program holds open without letting it
// be replaced, stands in the way of replacing; the mark is the hidden
// attribute.
class WindowsPlace : public FolderPlace<WindowsDisk> {
 public:
  ~WindowsPlace() override {
    if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
    // The temporary directory could not be removed otherwise.
    for (const std::string& name : marked_)
      SetFileAttributesA(path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::string another_spelling(const std::string& name) const override {
    std::string backslashed = path(name);
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    return backslashed;
  }
  std::vector<std::string> put_unreplaceable() override {
    put_folder("folder.aaf");
    put("ord.aaf", "earlier");
    held_ = CreateFileA(path("ord.aaf").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return {"folder.aaf", "ord.aaf"};
  }
  bool mark(const std::string& name) override {
    marked_.push_back(name);
    return SetFileAttributesA(path(name).c_str(), FILE_ATTRIBUTE_HIDDEN);
  }
  bool marked(const std::string& name) override {
    const DWORD attributes = GetFileAttributesA(path(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
  }

 private:
  HANDLE held_ = INVALID_HANDLE_VALUE;
  std::vector<std::string> marked_;
};

INSTANTIATE_TEST_SUITE_P(WindowsDisk, DiskContractTest,
                         ::testing::Values(&make_place<WindowsPlace, DiskPlace>), OneDisk());
// Windows cannot swap two names in one step.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SetDiskContractTest);
INSTANTIATE_TEST_SUITE_P(WindowsDisk, FolderDiskContractTest,
                         ::testing::Values(&make_place<WindowsPlace, FolderDiskPlace>), OneDisk());

// No file can have a name with a question mark, so there is none; a file
// that another program holds open for itself alone cannot be read.
TEST(WindowsDiskTest, NamesNoFileCanHaveAndFilesHeldByOthers) {
  TempDir dir;
  WindowsDisk disk;
  std::string bytes;
  EXPECT_TRUE(disk.read_file(dir.path("none\\ord.app"), SIZE_MAX, &bytes).is_missing());
  EXPECT_TRUE(disk.read_file(dir.path("ord?.app"), SIZE_MAX, &bytes).is_missing());
  EXPECT_FALSE(create(disk, dir.path("ord?.aaf")));
  put_file(dir.path("locked"), "x");
  HANDLE locked = CreateFileA(dir.path("locked").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(refused(disk.read_file(dir.path("locked"), SIZE_MAX, &bytes)));
  CloseHandle(locked);
}

// Names the way Windows reads them: backslashes, and a drive letter with a
// name relative to that drive's current directory (A:ORD).
TEST(WindowsDiskTest, DriveLettersAndBackslashes) {
  TempDir dir;
  CurrentDirectory inside(dir.path());
  WindowsDisk disk;
  ASSERT_TRUE(std::filesystem::create_directory("sub"));
  put_file("sub/ord.app", "description");
  std::string bytes;
  EXPECT_TRUE(disk.read_file("sub\\ord.app", SIZE_MAX, &bytes).ok());
  EXPECT_EQ(bytes, "description");

  const std::string drive = std::filesystem::current_path().string().substr(0, 2);
  ASSERT_EQ(drive[1], ':');
  auto file = create(disk, drive + "ord.aaf");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("adventure").ok());
  EXPECT_TRUE(file->close().ok());
  EXPECT_EQ(file_bytes("ord.aaf"), "adventure");
  EXPECT_TRUE(disk.read_file(drive + "sub\\ord.app", SIZE_MAX, &bytes).ok());
  EXPECT_EQ(bytes, "description");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ord.aaf", "sub"}));
}

// Names part with backslashes; a name under a file names nothing.
TEST(WindowsDiskTest, TellsWhatStandsThereWithBackslashes) {
  TempDir dir;
  WindowsDisk disk;
  EXPECT_EQ(disk.separator(), '\\');
  ASSERT_TRUE(std::filesystem::create_directory(dir.path("APPVOC")));
  put_file(dir.path("APPVOC/tower.voc"), "clip");
  using Kind = EntryInfo::Kind;
  const std::pair<std::string, Kind> cases[] = {
      {"\\tower.voc", Kind::kFile},
      {"\\", Kind::kDirectory},
      {"\\tower.voc\\x", Kind::kMissing},
  };
  for (const auto& [name, kind] : cases) {
    EntryInfo info;
    EXPECT_TRUE(disk.look_at(dir.path("APPVOC") + name, &info).ok()) << name;
    EXPECT_EQ(info.kind, kind) << name;
    EXPECT_EQ(info.followed, kind) << name;
  }
}

// No directory is held: the call says it cannot, and that no one holds it.
TEST(WindowsDiskTest, HoldsNoDirectory) {
  TempDir dir;
  WindowsDisk disk;
  Status status;
  bool held_already = true;
  EXPECT_FALSE(disk.hold_directory(dir.path(), &status, &held_already));
  EXPECT_TRUE(refused(status));
  EXPECT_FALSE(held_already);
}

TEST(WindowsDiskTest, ReadOnlyFileIsNotReplaced) {
  TempDir dir;
  WindowsDisk disk;
  std::string target = dir.path("ord.aaf");
  put_file(target, "kept");
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  Status status;
  EXPECT_FALSE(disk.create_file(target, &status));
  EXPECT_TRUE(refused(status));
  EXPECT_EQ(file_bytes(target), "kept");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.aaf"});
  // TempDir could not remove it otherwise.
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

}  // namespace norvane
