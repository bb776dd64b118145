// What every disk promises, as one set of tests run against each of them:
// the POSIX disk, the Windows disk and the disk held in memory, and what
// the disks of a real file system promise besides. A disk takes part
// through a DiskPlace, which gives it a place of its own to work in and
// arranges files there as another program would.
#ifndef NORVANE_PLATFORM_DISK_CONTRACT_TEST_H_
#define NORVANE_PLATFORM_DISK_CONTRACT_TEST_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "testing/temp_dir.h"

namespace norvane {

class DiskPlace {
 public:
  virtual ~DiskPlace() = default;

  virtual SetDisk& disk() = 0;

  // The path of the place itself, and of a name in it ("APPVOC/ils.voc"
  // lies in a folder of the place).
  virtual std::string root() const = 0;
  std::string path(const std::string& name) const { return root() + "/" + name; }

  // Another spelling of the same path, as the disk reads paths.
  virtual std::string another_spelling(const std::string& name) const = 0;

  // A file as another program leaves it, with the folders on its way.
  virtual void put(const std::string& name, const std::string& bytes) = 0;

  // Something of that name that the disk finds but cannot read whole.
  virtual void put_unreadable(const std::string& name) = 0;

  // Things standing in the place whose replacement fails; their names.
  virtual std::vector<std::string> put_unreplaceable() = 0;

  // The bytes of a file, empty when there is none; the names in the place,
  // sorted.
  virtual std::string bytes_of(const std::string& name) = 0;
  virtual std::vector<std::string> entries() = 0;
};

// A place of a real file system, whose files lie in folders that must be
// there first and carry marks of their own.
class FolderDiskPlace : public DiskPlace {
 public:
  // Gives a file a mark of the kind the disk carries over to the file that
  // replaces it (permissions, attributes); whether the file has it.
  virtual bool mark(const std::string& name) = 0;
  virtual bool marked(const std::string& name) = 0;
};

// A place in a fresh directory, for a disk of type Disk.
template <typename Disk>
class FolderPlace : public FolderDiskPlace {
 public:
  SetDisk& disk() override { return disk_; }
  std::string root() const override { return dir_.path(); }
  void put(const std::string& name, const std::string& bytes) override {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  // A folder of that name stands in the way of reading, and of replacing.
  void put_unreadable(const std::string& name) override { put_folder(name); }
  std::string bytes_of(const std::string& name) override { return file_bytes(path(name)); }
  std::vector<std::string> entries() override { return dir_.entries(); }

 protected:
  void put_folder(const std::string& name) { std::filesystem::create_directory(path(name)); }

 private:
  TempDir dir_;
  Disk disk_;
};

// A file made for writing, or null.
inline std::unique_ptr<WritableFile> create(DiskInterface& disk, const std::string& path) {
  Status status;
  return disk.create_file(path, &status);
}

// A test of the places of kind Place, each made by the test's parameter.
template <typename Place>
class ContractTest : public ::testing::TestWithParam<std::unique_ptr<Place> (*)()> {
 protected:
  ContractTest() : place_(this->GetParam()()), disk_(place_->disk()) {}

  std::unique_ptr<Place> place_;
  SetDisk& disk_;
};

class DiskContractTest : public ContractTest<DiskPlace> {};
// Disks that make, move and swap whole entries: those of the systems that
// can swap two names in one step.
class SetDiskContractTest : public ContractTest<DiskPlace> {};
class FolderDiskContractTest : public ContractTest<FolderDiskPlace> {};

// Each instantiation holds one disk, which the instantiation's name names;
// its tests take a fixed name rather than the parameter's address, so that
// a test listed by the build is the one found when it runs.
struct OneDisk {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>&) const {
    return "disk";
  }
};

// The parameter that makes a place of type Place for a test of places of
// kind Kind.
template <typename Place, typename Kind>
std::unique_ptr<Kind> make_place() {
  return std::make_unique<Place>();
}

}  // namespace norvane

#endif  // NORVANE_PLATFORM_DISK_CONTRACT_TEST_H_
