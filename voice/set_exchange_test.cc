/*
 * Runs the exchange on real directories and reads the file inside each, which shows which content
 * a name now leads to.
 */
#include "voice/set_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/temp_dir.h"

namespace {

TEST(SetExchangeTest, SwapsTwoDirectoriesAndSaysWhyItCannot) {
  TempDir dir;
  std::filesystem::create_directories(dir.path("old"));
  std::filesystem::create_directories(dir.path("new"));
  std::ofstream(dir.path("old/clip")) << "old";
  std::ofstream(dir.path("new/clip")) << "new";
  EXPECT_EQ(exchange_entries(dir.path("old"), dir.path("new")), "");
  EXPECT_EQ(file_bytes(dir.path("old/clip")), "new");
  EXPECT_EQ(file_bytes(dir.path("new/clip")), "old");

  EXPECT_EQ(exchange_entries(dir.path("old"), dir.path("missing")), "No such file or directory");
  // The failed exchange changed nothing, so the result of the first one still stands.
  EXPECT_EQ(file_bytes(dir.path("old/clip")), "new");
}

}  // namespace
