// A fresh directory for one test, removed with everything in it afterwards.
#ifndef NORVANE_TESTING_TEMP_DIR_H_
#define NORVANE_TESTING_TEMP_DIR_H_

#include <string>
#include <vector>

namespace norvane {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string path(const std::string& name) const { return path_ + "/" + name; }

  // The names in the directory, sorted.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

// The bytes of a file, empty when it cannot be read.
std::string file_bytes(const std::string& path);

// Writes `bytes` as the whole file at `path`.
void put_file(const std::string& path, const std::string& bytes);

// Makes a directory the current one for as long as it lives.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& path);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace norvane

#endif  // NORVANE_TESTING_TEMP_DIR_H_
