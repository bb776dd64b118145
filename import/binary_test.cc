// The built programs, as a user runs them: the three commands from the
// data to a flown adventure, and a disk that cannot take the description.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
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

ChildRun run_in(const std::string& directory, const std::vector<std::string>& argv,
                rlim_t file_size_limit = RLIM_INFINITY) {
  ChildSetup setup;
  setup.directory = directory;
  setup.with_errors = true;
  setup.in_child = [file_size_limit] {
    // The program must ignore SIGXFSZ itself.
    ::signal(SIGXFSZ, SIG_DFL);
    ::alarm(60);
    rlimit limit = {file_size_limit, file_size_limit};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
  return run_child(argv, setup);
}

TEST(ImportBinary, FromTheDataToAFlownAdventure) {
  DataDirectory data;
  ChildRun imported =
      run_in(data.dir.path(), {NORVANE_IMPORT_BINARY, "KORD", "--data", "data", "--grid",
                               "09C=17000,16000", "--grid", "27C=17001,16012"});
  ASSERT_EQ(imported.status, 0) << imported.output;
  EXPECT_NE(imported.output.find("Wrote kord.app. Next: norvane --no-speech kord\n"),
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

}  // namespace

}  // namespace norvane
