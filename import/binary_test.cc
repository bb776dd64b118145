// The built programs, as a user runs them: the three commands from the
// data to a flown adventure, and a disk that cannot take the description.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace norvane {

namespace {

// A directory holding the fixture files in data/.
class DataDirectory {
 public:
  DataDirectory() {
    const std::string data = dir.path("data");
    EXPECT_EQ(::mkdir(data.c_str(), 0755), 0);
    for (const char* name : {"airports.csv", "runways.csv", "airport-frequencies.csv"}) {
      const std::string bytes = file_bytes(std::string(NORVANE_IMPORT_TESTDATA) + "/" + name);
      FILE* file = std::fopen((data + "/" + name).c_str(), "wb");
      EXPECT_TRUE(file);
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
  }
  TempDir dir;
};

// Where the program's standard output goes: caught with its standard
// error, to a device that takes nothing, or nowhere.
enum class Output { kCaught, kFull, kClosed };

ChildRun run_in(const std::string& directory, const std::vector<std::string>& argv,
                rlim_t file_size_limit = RLIM_INFINITY, Output output = Output::kCaught) {
  ChildSetup setup;
  setup.directory = directory;
  setup.with_errors = true;
  setup.in_child = [file_size_limit, output] {
    // The program must ignore SIGXFSZ itself.
    ::signal(SIGXFSZ, SIG_DFL);
    ::alarm(60);
    rlimit limit = {file_size_limit, file_size_limit};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
           (output != Output::kFull || std::freopen("/dev/full", "w", stdout) != nullptr) &&
           (output != Output::kClosed || ::close(STDOUT_FILENO) == 0);
  };
  return run_child(argv, setup);
}

TEST(ImportBinary, FromTheDataToAFlownAdventure) {
  DataDirectory data;
  ChildRun imported =
      run_in(data.dir.path(), {NORVANE_IMPORT_BINARY, "KORD", "--data", "data", "--grid",
                               "09C=17000,16000", "--grid", "27C=16999,16012"});
  ASSERT_EQ(imported.status, 0) << imported.output;
  EXPECT_NE(imported.output.find("Wrote kord.app. Next: norvane --no-speech kord for the "
                                 "document practice's adventure"),
            std::string::npos);
  ChildRun adventure = run_in(data.dir.path(), {NORVANE_BINARY, "--no-speech", "kord"});
  ASSERT_EQ(adventure.status, 0) << adventure.output;
  ChildRun flown = run_in(data.dir.path(), {NORVANE_FLY_BINARY, "kord"});
  EXPECT_EQ(flown.status, 0) << flown.output;
  EXPECT_NE(flown.output.find("Verdict: pass, all 288 flights cleared to land"), std::string::npos)
      << flown.output;
}

TEST(ImportBinary, ADiskThatCannotTakeTheDescriptionLeavesNothing) {
  DataDirectory data;
  ChildRun run =
      run_in(data.dir.path(),
             {NORVANE_IMPORT_BINARY, "KORD", "--data", "data", "--grid", "09C=17000,16000"}, 100);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "norvane-import: cannot write kord.app: File too large\n");
  EXPECT_EQ(data.dir.entries(), std::vector<std::string>{"data"});
}

// Standard output that cannot take the text fails the run, said on
// standard error, with the description written all the same.
TEST(ImportBinary, StandardOutputThatTakesNothingFails) {
  const std::string written =
      "; kord.app was written all the same (run again with --force to see its summary)";
  const std::vector<std::string> kord = {"KORD", "--data", "data", "--grid", "09C=17000,16000"};
  struct Case {
    std::vector<std::string> arguments;
    Output output;
    std::string error;
    std::vector<std::string> entries;  // of the directory after the run
  } cases[] = {
      {kord,
       Output::kFull,
       "norvane-import: standard output: No space left on device" + written,
       {"data", "kord.app"}},
      {kord,
       Output::kClosed,
       "norvane-import: standard output: Bad file descriptor" + written,
       {"data", "kord.app"}},
      {{"--help"},
       Output::kFull,
       "norvane-import: standard output: No space left on device",
       {"data"}},
      {{"--version"},
       Output::kClosed,
       "norvane-import: standard output: Bad file descriptor",
       {"data"}},
  };
  for (const Case& c : cases) {
    DataDirectory data;
    std::vector<std::string> argv = {NORVANE_IMPORT_BINARY};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    ChildRun run = run_in(data.dir.path(), argv, RLIM_INFINITY, c.output);
    EXPECT_EQ(run.status, 1) << c.error;
    EXPECT_EQ(run.output, c.error + "\n");
    EXPECT_EQ(data.dir.entries(), c.entries) << c.error;
  }
}

// What no OurAirports file is, as airports.csv, ends the run at once with
// a plain message, in little memory and without a signal.
TEST(ImportBinary, FilesOfAnotherKindEndAtOnce) {
  const std::string header =
      "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\"\n";
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::string error;  // the start of what is said
  };
  const Case cases[] = {
      {"/dev/zero",
       [](const std::string& path) { EXPECT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
       "norvane-import: data/airports.csv row 1 holds a field longer than 16384 bytes"},
      {"/dev/urandom",
       [](const std::string& path) { EXPECT_EQ(::symlink("/dev/urandom", path.c_str()), 0); },
       "norvane-import: data/airports.csv "},
      {"a 64 MB line of commas",
       [&](const std::string& path) {
         FILE* file = std::fopen(path.c_str(), "wb");
         std::fputs(header.c_str(), file);
         const std::string commas(1 << 20, ',');
         for (int k = 0; k < 64; ++k) std::fwrite(commas.data(), 1, commas.size(), file);
         std::fclose(file);
       },
       "norvane-import: data/airports.csv row 2 holds more than 256 fields"},
      {"1 GB of nothing",
       [](const std::string& path) {
         FILE* file = std::fopen(path.c_str(), "wb");
         EXPECT_EQ(::ftruncate(::fileno(file), 1L << 30), 0);
         std::fclose(file);
       },
       "norvane-import: data/airports.csv row 1 holds a field longer than 16384 bytes"},
  };
  for (const Case& c : cases) {
    DataDirectory data;
    const std::string airports = data.dir.path("data/airports.csv");
    ::unlink(airports.c_str());
    c.make(airports);
    ChildSetup setup;
    setup.directory = data.dir.path();
    setup.with_errors = true;
    setup.in_child = [] {
      ::alarm(10);
#if !defined(__SANITIZE_ADDRESS__)
      // The program's whole address space, its code and stack among it.
      rlimit limit = {64 << 20, 64 << 20};
      return ::setrlimit(RLIMIT_AS, &limit) == 0;
#else
      return true;
#endif
    };
    ChildRun run = run_child(
        {NORVANE_IMPORT_BINARY, "KORD", "--data", "data", "--grid", "airport=30000,30000"}, setup);
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
    EXPECT_TRUE(run.output.starts_with(c.error)) << c.what << ": " << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

// A named pipe at the description's name is refused, named with what it
// is, and left as it was.
TEST(ImportBinary, APipeAtTheDescriptionsNameIsRefused) {
  DataDirectory data;
  ASSERT_EQ(::mkfifo(data.dir.path("kord.app").c_str(), 0644), 0);
  ChildRun run = run_in(data.dir.path(), {NORVANE_IMPORT_BINARY, "KORD", "--data", "data", "--grid",
                                          "09C=17000,16000"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "norvane-import: cannot write kord.app: it is a named pipe (FIFO), not a regular "
            "file; move it away or give another name\n");
  struct stat info = {};
  ASSERT_EQ(::lstat(data.dir.path("kord.app").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Killed while it writes the description, the import leaves its temporary
// file; the next run takes it away and says so.
TEST(ImportBinary, TheNextRunTakesAwayWhatAKilledRunLeft) {
  const char* const strace = "/usr/bin/strace";
  if (::access(strace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  DataDirectory data;
  const std::vector<std::string> kord = {NORVANE_IMPORT_BINARY, "KORD", "--data", "data", "--grid",
                                         "09C=17000,16000"};
  std::vector<std::string> killed = {
      strace, "-o", "/dev/null", "-e", "trace=fsync", "-e", "inject=fsync:signal=KILL"};
  killed.insert(killed.end(), kord.begin(), kord.end());
  ChildRun first = run_in(data.dir.path(), killed);
  ASSERT_EQ(first.status, 128 + SIGKILL) << first.output;
  const std::vector<std::string> left = data.dir.entries();
  ASSERT_EQ(left.size(), 2u);
  ASSERT_TRUE(left[1].starts_with("kord.app.")) << left[1];
  ChildRun next = run_in(data.dir.path(), kord);
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_TRUE(next.output.ends_with("norvane-import: removed " + left[1] +
                                    ", a temporary file that a stopped run left\n"))
      << next.output;
  EXPECT_EQ(data.dir.entries(), (std::vector<std::string>{"data", "kord.app"}));
}

}  // namespace

}  // namespace norvane
