#include "platform/disk_posix.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/disk_contract_test.h"
#include "platform/process.h"
#include "testing/temp_dir.h"

namespace norvane {

namespace {

mode_t mode_of(const std::string& path) {
  struct stat info = {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

// A folder stands in the way of reading and replacing; the mark is a
// file's permissions.
class PosixPlace : public FolderPlace<PosixDisk> {
 public:
  std::string another_spelling(const std::string& name) const override {
    return root() + "/./" + name;
  }
  std::vector<std::string> put_unreplaceable() override {
    put_folder("ord.aaf");
    return {"ord.aaf"};
  }
  bool mark(const std::string& name) override { return ::chmod(path(name).c_str(), 0604) == 0; }
  bool marked(const std::string& name) override { return mode_of(path(name)) == 0604; }
};

INSTANTIATE_TEST_SUITE_P(PosixDisk, DiskContractTest,
                         ::testing::Values(&make_place<PosixPlace, DiskPlace>), OneDisk());
INSTANTIATE_TEST_SUITE_P(PosixDisk, SetDiskContractTest,
                         ::testing::Values(&make_place<PosixPlace, DiskPlace>), OneDisk());
INSTANTIATE_TEST_SUITE_P(PosixDisk, FolderDiskContractTest,
                         ::testing::Values(&make_place<PosixPlace, FolderDiskPlace>), OneDisk());

// The system's own words for what is missing and for a directory.
TEST(PosixDiskTest, ReadFailuresGiveTheSystemsReason) {
  TempDir dir;
  PosixDisk disk;
  std::string bytes;
  for (const char* missing : {"none", "none/ord.app"}) {
    Status status = disk.read_file(dir.path(missing), SIZE_MAX, &bytes);
    EXPECT_TRUE(status.is_missing()) << missing;
    EXPECT_EQ(status.reason(), "No such file or directory") << missing;
  }
  ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0777), 0);
  Status status = disk.read_file(dir.path("folder"), SIZE_MAX, &bytes);
  EXPECT_FALSE(status.ok() || status.is_missing());
  EXPECT_EQ(status.reason(), "Is a directory");
}

// A clip that cannot be read is listed all the same: only the directory is
// opened. A file is no directory.
TEST(PosixDiskTest, ListsADirectorysEntries) {
  TempDir dir;
  PosixDisk disk;
  std::vector<std::string> names;
  ASSERT_EQ(::mkdir(dir.path("APPVOC").c_str(), 0777), 0);
  std::ofstream(dir.path("APPVOC/Contact.VOC")) << "clip";
  ASSERT_EQ(::chmod(dir.path("APPVOC/Contact.VOC").c_str(), 0), 0);
  std::ofstream(dir.path("ord.aaf")) << "text";
  ASSERT_TRUE(disk.list_directory(dir.path("APPVOC"), &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"Contact.VOC"});
  EXPECT_TRUE(disk.list_directory(dir.path("ord.aaf"), &names).is_missing());
}

// A new file gets the permissions of any new file: rw for all, less the
// umask (a temporary file would otherwise keep mode 0600). A file that
// replaces another keeps the permissions of the one it replaces, whatever
// the umask.
TEST(PosixDiskTest, ModeIsTheUmasksDefaultOrThatOfTheReplacedFile) {
  TempDir dir;
  PosixDisk disk;
  const std::string target = dir.path("ord.aaf");
  for (mode_t mask : {022, 027, 077}) {
    ::unlink(target.c_str());
    mode_t previous = ::umask(mask);
    auto file = create(disk, target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->close().ok());
    ::umask(previous);
    EXPECT_EQ(mode_of(target), 0666 & ~mask) << mask;
  }
  for (mode_t mode : {0600, 0640, 0644, 0604, 0777}) {
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    auto file = create(disk, target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->append("new").ok());
    EXPECT_TRUE(file->close().ok());
    EXPECT_EQ(mode_of(target), mode) << std::oct << mode;
    EXPECT_EQ(file_bytes(target), "new");
  }
}

// The temporary file's name: never longer than the directory takes (a
// target of 254 characters is legal), and never the same for two
// replacements of one target open at once.
TEST(PosixDiskTest, TemporaryNamesFitAndDiffer) {
  TempDir dir;
  PosixDisk disk;
  for (size_t length : {1u, 200u, 254u, 255u}) {
    const std::string name(length, 'p');
    auto file = create(disk, dir.path(name));
    ASSERT_TRUE(file) << length;
    for (const std::string& entry : dir.entries()) EXPECT_LE(entry.size(), 255u);
    EXPECT_TRUE(file->append("picture").ok());
    EXPECT_TRUE(file->close().ok()) << length;
    EXPECT_EQ(file_bytes(dir.path(name)), "picture");
    ::unlink(dir.path(name).c_str());
  }
  const std::string target = dir.path(std::string(254, 'q'));
  auto first = create(disk, target);
  auto second = create(disk, target);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(dir.entries().size(), 2u);
  EXPECT_TRUE(first->append("first").ok() && first->close().ok());
  EXPECT_TRUE(second->append("second").ok() && second->close().ok());
  EXPECT_EQ(file_bytes(target), "second");
  EXPECT_EQ(dir.entries().size(), 1u);
}

// Reading in pieces: a device or a named pipe is no regular file, and a
// pipe that nobody writes opens at once and has ended.
TEST(PosixDiskTest, FilesReadInPieces) {
  TempDir dir;
  PosixDisk disk;
  std::ofstream(dir.path("ord.app")) << "21000 -25536";
  ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0777), 0);
  struct Case {
    std::string path;
    bool missing;
    bool regular;
    std::string first_piece, failure;
  } cases[] = {
      {dir.path("ord.app"), false, true, "21000", ""},
      {"/dev/zero", false, false, std::string(5, '\0'), ""},
      {dir.path("pipe"), false, false, "", ""},
      {dir.path("folder"), false, false, "", "Is a directory"},
      {dir.path("none"), true, false, "", ""},
      // A base name under a regular file names no file.
      {dir.path("ord.app/ord.app"), true, false, "", ""},
  };
  for (const Case& c : cases) {
    Status status = Status::failed("not opened");
    auto file = disk.open_file(c.path, &status);
    EXPECT_EQ(status.is_missing(), c.missing) << c.path;
    if (!file) {
      EXPECT_TRUE(c.missing) << c.path;
      EXPECT_NE(status.reason(), "") << c.path;
      continue;
    }
    EXPECT_TRUE(status.ok()) << c.path;
    EXPECT_EQ(file->regular(), c.regular) << c.path;
    char piece[5];
    size_t got = 1;
    status = file->read(piece, sizeof piece, &got);
    EXPECT_EQ(std::string(piece, got), c.first_piece) << c.path;
    EXPECT_EQ(status.reason(), c.failure) << c.path;
    // A failure stays.
    EXPECT_EQ(file->read(piece, sizeof piece, &got).reason(), c.failure) << c.path;
  }
  EXPECT_TRUE(disk.same_file(dir.path("ord.app"), dir.path("folder/../ord.app")));
  EXPECT_FALSE(disk.same_file(dir.path("ord.app"), dir.path("pipe")));
  EXPECT_FALSE(disk.same_file(dir.path("none"), dir.path("none")));
}

// A link counts as what it leads to; one that leads nowhere or round in a
// loop is told apart from nothing at all. Names part with slashes.
TEST(PosixDiskTest, TellsWhatALinkLeadsTo) {
  TempDir dir;
  PosixDisk disk;
  EXPECT_EQ(disk.separator(), '/');
  std::ofstream(dir.path("clip.voc")) << "clip";
  ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0777), 0);
  ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0600), 0);
  const std::pair<const char*, const char*> links[] = {
      {"to_file", "clip.voc"}, {"to_folder", "folder"}, {"to_nothing", "none.voc"},
      {"loop", "loop"},        {"round", "about"},      {"about", "round"}};
  for (const auto& [name, target] : links)
    ASSERT_EQ(::symlink(target, dir.path(name).c_str()), 0) << name;
  using Kind = EntryInfo::Kind;
  struct Case {
    const char* name;
    Kind kind;
    Kind followed;
  };
  const Case cases[] = {
      {"clip.voc", Kind::kFile, Kind::kFile},
      {"to_file", Kind::kLink, Kind::kFile},
      {"folder", Kind::kDirectory, Kind::kDirectory},
      {"to_folder", Kind::kLink, Kind::kDirectory},
      {"pipe", Kind::kOther, Kind::kOther},
      {"to_nothing", Kind::kLink, Kind::kMissing},
      {"loop", Kind::kLink, Kind::kLink},
      {"round", Kind::kLink, Kind::kLink},
      {"none", Kind::kMissing, Kind::kMissing},
      {"clip.voc/none", Kind::kMissing, Kind::kMissing},
  };
  for (const Case& c : cases) {
    EntryInfo info;
    EXPECT_TRUE(disk.look_at(dir.path(c.name), &info).ok()) << c.name;
    EXPECT_EQ(info.kind, c.kind) << c.name;
    EXPECT_EQ(info.followed, c.followed) << c.name;
  }
  EntryInfo info;
  const Status through = disk.look_at(dir.path("loop/clip.voc"), &info);
  EXPECT_FALSE(through.ok() || through.is_missing());
  EXPECT_EQ(through.reason(), "Too many levels of symbolic links");
}

TEST(PosixDiskTest, FileInMissingDirectoryCannotBeCreated) {
  TempDir dir;
  PosixDisk disk;
  Status status;
  EXPECT_FALSE(disk.create_file(dir.path("no/ord.aaf"), &status));
  EXPECT_EQ(status.reason(), "No such file or directory");
}

// Runs `body` in a child process under a file-size limit, with SIGXFSZ
// ignored as the programs ignore it, so that writes fail as on a full disk;
// the test runner keeps its own limit. The child's exit status, or 128 plus
// the signal that ended it.
int in_child_with_limit(rlim_t bytes, const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A write past the limit, and space taken beyond it, fail with the
// system's reason; the earlier file stays and no temporary file is left.
TEST(PosixDiskTest, FailedWriteOrReserveLeavesTheEarlierFileAndNoTemporary) {
  TempDir dir;
  std::string target = dir.path("ord.aaf");
  std::ofstream(target) << "earlier";
  int status = in_child_with_limit(1000, [&] {
    PosixDisk disk;
    auto file = create(disk, target);
    if (!file) return 2;
    Status wrote = file->append(std::string(5000, 'x'));
    // The first failure is what closing gives too.
    Status closed = file->close();
    if (wrote.reason() != "File too large" || closed.reason() != "File too large") return 3;
    file = create(disk, target);
    if (!file || !file->reserve(1000).ok()) return 4;
    if (file->reserve(4096).reason() != "File too large") return 5;
    return 0;
  });
  EXPECT_EQ(status, 0);
  // Space taken ahead that the text does not fill is given back.
  status = in_child_with_limit(RLIM_INFINITY, [&] {
    PosixDisk disk;
    auto file = create(disk, dir.path("reserved"));
    return file && file->append("ab").ok() && file->reserve(4096).ok() && file->append("c").ok() &&
                   file->close().ok()
               ? 0
               : 6;
  });
  EXPECT_EQ(file_bytes(dir.path("reserved")), "abc");
  ::unlink(dir.path("reserved").c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(file_bytes(target), "earlier");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.aaf"});
}

// Another program cannot hold a directory that this one holds, and holds
// it once this one lets it go; a program that ends lets its hold go.
TEST(PosixDiskTest, AHoldKeepsOtherProgramsOut) {
  TempDir dir;
  // 0 when the child held the directory, 1 when it was held already.
  auto hold_in_child = [&dir](bool end_holding) {
    return in_child_with_limit(RLIM_INFINITY, [&dir, end_holding] {
      PosixDisk disk;
      Status status;
      bool held_already = false;
      std::unique_ptr<DirectoryHold> hold = disk.hold_directory(dir.path(), &status, &held_already);
      const int result = hold ? 0 : held_already ? 1 : 2;
      if (end_holding) ::_exit(result);
      return result;
    });
  };
  PosixDisk disk;
  Status status;
  bool held_already = false;
  std::unique_ptr<DirectoryHold> hold = disk.hold_directory(dir.path(), &status, &held_already);
  ASSERT_TRUE(hold) << status.reason();
  EXPECT_EQ(hold_in_child(false), 1);
  hold.reset();
  EXPECT_EQ(hold_in_child(true), 0);
  hold = disk.hold_directory(dir.path(), &status, &held_already);
  EXPECT_TRUE(hold) << status.reason();
  EXPECT_EQ(status.reason(), "");
}

// A signal that ends the program while a file is written removes the
// temporary file and then ends the program as it would have; the earlier
// file stays.
TEST(PosixDiskTest, EndingSignalLeavesNoTemporary) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    TempDir dir;
    std::string target = dir.path("ord.aaf");
    std::ofstream(target) << "earlier";
    int status = in_child_with_limit(RLIM_INFINITY, [&] {
      rlimit no_core = {0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      PosixDisk disk;
      auto other = create(disk, dir.path("other"));
      auto file = create(disk, target);
      if (!file || !file->append("half").ok()) return 2;
      ::raise(signal_number);
      return 3;
    });
    EXPECT_EQ(status, 128 + signal_number) << signal_number;
    EXPECT_EQ(file_bytes(target), "earlier") << signal_number;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.aaf"}) << signal_number;
  }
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

// A pipe, a device or a socket at the target is never replaced, a link to
// one neither, and the reason says what it is.
TEST(PosixDiskTest, APipeADeviceOrASocketIsNoFileToReplace) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0666), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.path("socket");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::copy(socket_path.begin(), socket_path.end(), address.sun_path);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::symlink(dir.path("pipe").c_str(), dir.path("link").c_str()), 0);
  const struct {
    std::string path;
    const char* kind;
  } cases[] = {
      {dir.path("pipe"), "a named pipe (FIFO)"},
      {dir.path("link"), "a named pipe (FIFO)"},
      {dir.path("socket"), "a socket"},
      {"/dev/null", "a character device"},
  };
  PosixDisk disk;
  for (const auto& c : cases) {
    Status status;
    EXPECT_FALSE(disk.create_file(c.path, &status)) << c.path;
    EXPECT_EQ(status.reason(), std::string("it is ") + c.kind +
                                   ", not a regular file; move it away or give another name")
        << c.path;
  }
  ::close(listener);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link", "pipe", "socket"}));
}

// A child that has ended and been waited for runs no more.
TEST(PosixProcessTest, AnEndedChildDoesNotRun) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(process_running(static_cast<uint32_t>(child)));
}

}  // namespace

}  // namespace norvane
