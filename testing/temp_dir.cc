/*
 * Gives tests a scratch directory, a temporary change of current directory, and whole-file reading
 * and writing. Both classes do their work in the constructor and undo it in the destructor, so
 * nested changes of directory must end in reverse order.
 */
#include "testing/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace norvane {

TempDir::TempDir() {
  // A name nobody else holds: a fresh random one until creating it succeeds.
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = base / ("norvane." + std::to_string(random()));
    std::error_code error;
    // Creation itself is the test: a name already taken gives false, and the next attempt draws
    // another.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error code form does not throw on a failed removal, which in a destructor would end the
  // program.
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

CurrentDirectory::CurrentDirectory(const std::string& path) {
  // Must be read before the change, or there would be nothing to go back to.
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void put_file(const std::string& path, const std::string& bytes) {
  // The unnamed stream closes at the end of this statement, so the bytes are flushed before the
  // function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace norvane
