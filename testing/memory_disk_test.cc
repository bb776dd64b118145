/*
 * Runs the shared disk contract tests against the memory disk. The adapter turns names into paths
 * and works directly on the disk's public maps and sets, both to prepare a case and to read back
 * its result, so neither step depends on the operations being tested.
 */
#include "testing/memory_disk.h"

#include "platform/disk_contract_test.h"

namespace norvane {

namespace {

// The memory disk's files lie under "place/"; its refusals are the sets
// that a test fills.
class MemoryPlace : public DiskPlace {
 public:
  SetDisk& disk() override { return disk_; }
  std::string root() const override { return "place"; }
  std::string another_spelling(const std::string& name) const override { return path(name); }
  void put(const std::string& name, const std::string& bytes) override {
    disk_.files[path(name)] = bytes;
  }
  void put_unreadable(const std::string& name) override {
    // The file must exist as well, since the disk reports a path absent from files as missing
    // before it looks at unreadable.
    put(name, "there");
    disk_.unreadable.insert(path(name));
  }
  std::vector<std::string> put_unreplaceable() override {
    // The first file fails from its creation on, the second only once bytes are appended.
    put("full.aaf", "earlier");
    disk_.failing_writes.insert(path("full.aaf"));
    put("later.aaf", "earlier");
    disk_.filled_later.insert(path("later.aaf"));
    return {"full.aaf", "later.aaf"};
  }
  std::string bytes_of(const std::string& name) override {
    auto file = disk_.files.find(path(name));
    return file == disk_.files.end() ? "" : file->second;
  }
  std::vector<std::string> entries() override {
    std::vector<std::string> names;
    for (const auto& [file, bytes] : disk_.files)
      if (file.starts_with(path(""))) {
        std::string name = file.substr(path("").size());
        name = name.substr(0, name.find('/'));
        // Files below one directory are neighbours in the sorted map, so comparing with the last
        // name is enough to list it once.
        if (names.empty() || names.back() != name) names.push_back(name);
      }
    return names;
  }

 private:
  MemoryDisk disk_;
};

INSTANTIATE_TEST_SUITE_P(MemoryDisk, DiskContractTest,
                         ::testing::Values(&make_place<MemoryPlace, DiskPlace>), OneDisk());
INSTANTIATE_TEST_SUITE_P(MemoryDisk, SetDiskContractTest,
                         ::testing::Values(&make_place<MemoryPlace, DiskPlace>), OneDisk());
// The memory disk has no folders and keeps no marks.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FolderDiskContractTest);

}  // namespace

}  // namespace norvane
