#include "platform/disk_posix.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "testing/temp_dir.h"

namespace {

TEST(PosixDiskTest, ReadsWholeFilesAndTellsMissingFromUnreadable) {
  TempDir dir;
  PosixDisk disk;
  std::string bytes;
  EXPECT_EQ(disk.read_file(dir.path("none"), &bytes), ReadStatus::kMissing);
  EXPECT_EQ(disk.read_file(dir.path("none/ord.app"), &bytes), ReadStatus::kMissing);
  std::string big(200000, 'x');
  std::ofstream(dir.path("big"), std::ios::binary) << big;
  EXPECT_EQ(disk.read_file(dir.path("big"), &bytes), ReadStatus::kOk);
  EXPECT_EQ(bytes, big);
  ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0777), 0);
  EXPECT_EQ(disk.read_file(dir.path("folder"), &bytes), ReadStatus::kUnreadable);
}

// A clip that cannot be read is listed all the same: only the directory is
// opened.
TEST(PosixDiskTest, ListsADirectorysEntries) {
  TempDir dir;
  PosixDisk disk;
  std::vector<std::string> names = {"left over"};
  EXPECT_EQ(disk.list_directory(dir.path("none"), &names), ReadStatus::kMissing);
  EXPECT_TRUE(names.empty());
  ASSERT_EQ(::mkdir(dir.path("APPVOC").c_str(), 0777), 0);
  std::ofstream(dir.path("APPVOC/Contact.VOC")) << "clip";
  ASSERT_EQ(::chmod(dir.path("APPVOC/Contact.VOC").c_str(), 0), 0);
  std::ofstream(dir.path("ord.aaf")) << "text";
  ASSERT_EQ(disk.list_directory(dir.path(), &names), ReadStatus::kOk);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"APPVOC", "ord.aaf"}));
  ASSERT_EQ(disk.list_directory(dir.path("APPVOC"), &names), ReadStatus::kOk);
  EXPECT_EQ(names, std::vector<std::string>{"Contact.VOC"});
  EXPECT_EQ(disk.list_directory(dir.path("ord.aaf"), &names), ReadStatus::kMissing);
}

TEST(PosixDiskTest, ReplacingFileAppearsOnlyWhenClosed) {
  TempDir dir;
  PosixDisk disk;
  std::string target = dir.path("ord.aaf");
  std::ofstream(target) << "old";
  {
    auto file = disk.create_file(target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->append("new"));
    EXPECT_EQ(file_bytes(target), "old");
    EXPECT_TRUE(file->close());
  }
  EXPECT_EQ(file_bytes(target), "new");
  {
    auto file = disk.create_file(target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->append("abandoned"));
  }
  EXPECT_EQ(file_bytes(target), "new");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.aaf"});
}

// The adventure file gets the permissions of any new file: rw for all, less
// the umask (a temporary file would otherwise keep mode 0600).
TEST(PosixDiskTest, NewFileModeIsTheUmasksDefault) {
  TempDir dir;
  PosixDisk disk;
  for (mode_t mask : {022, 027, 077}) {
    mode_t previous = ::umask(mask);
    auto file = disk.create_file(dir.path("ord.aaf"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->close());
    ::umask(previous);
    struct stat info = {};
    ASSERT_EQ(::stat(dir.path("ord.aaf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << mask;
  }
}

// A target that is a directory cannot be replaced; the temporary file goes.
TEST(PosixDiskTest, FailedRenameLeavesNoTemporary) {
  TempDir dir;
  PosixDisk disk;
  ASSERT_EQ(::mkdir(dir.path("ord.aaf").c_str(), 0777), 0);
  auto file = disk.create_file(dir.path("ord.aaf"));
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->append("text"));
  EXPECT_FALSE(file->close());
  file.reset();
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.aaf"});
}

TEST(PosixDiskTest, FileInMissingDirectoryCannotBeCreated) {
  TempDir dir;
  PosixDisk disk;
  EXPECT_FALSE(disk.create_file(dir.path("no/ord.aaf")));
}

// A file-size limit, with SIGXFSZ ignored, makes writes fail as on a full
// disk. The limit is set in a child process so the test runner keeps its own.
TEST(PosixDiskTest, FailedWriteLeavesTheEarlierFileAndNoTemporary) {
  TempDir dir;
  std::string target = dir.path("ord.aaf");
  std::ofstream(target) << "earlier";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    PosixDisk disk;
    auto file = disk.create_file(target);
    if (!file) ::_exit(2);
    bool wrote = file->append(std::string(5000, 'x'));
    bool closed = file->close();
    file.reset();  // _exit runs no destructors
    ::_exit(!wrote && !closed ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file_bytes(target), "earlier");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.aaf"});
}

// A name is found whatever its letter case when exactly one file of its
// directory matches it so and none matches it exactly.
TEST(PosixDiskTest, ResolvesLetterCaseInTheNamesDirectory) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // "/" at the end: a directory
    const char* asked;
    const char* found;  // "" for the name as asked
  } cases[] = {
      {"one match", {"ORD.APP"}, "ord.app", "ORD.APP"},
      {"mixed case", {"Ord.aPp", "other.app"}, "ord.app", "Ord.aPp"},
      {"resource", {"voc.rsc"}, "VOC.RSC", "voc.rsc"},
      {"none", {"ord.aaf", "ord.ap"}, "ord.app", ""},
      {"two", {"ORD.APP", "Ord.app"}, "ord.app", ""},
      {"exact and another", {"ord.app", "ORD.APP"}, "ord.app", ""},
      {"exact alone", {"ord.app"}, "ord.app", ""},
      {"a directory is no file", {"ORD.APP/"}, "ord.app", ""},
      {"a directory beside the file", {"ORD.APP/", "Ord.App"}, "ord.app", "Ord.App"},
      // Only A to Z have another case.
      {"other letters", {"\xc3\x84RD.APP"}, "\xc3\xa4rd.app", ""},
      {"missing directory", {}, "no/ord.app", ""},
  };
  PosixDisk disk;
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::string& file : c.files) {
      if (file.back() == '/')
        ASSERT_EQ(::mkdir(dir.path(file).c_str(), 0777), 0) << c.name;
      else
        std::ofstream(dir.path(file)) << "text";
    }
    const std::string found = *c.found ? c.found : c.asked;
    EXPECT_EQ(disk.resolve_letter_case(dir.path(c.asked)), dir.path(found)) << c.name;
    // A bare name is looked up in the current directory and stays bare.
    CurrentDirectory inside(dir.path());
    EXPECT_EQ(disk.resolve_letter_case(c.asked), found) << c.name;
  }
}

}  // namespace
