// The files of a set in DIR as the kit writes, moves and takes them away:
// each step of a plan (voice/install_plan.h) carried out on the disk,
// names relative to DIR. A file written is read back before it counts,
// and waits to be made durable with the others of the set.
#ifndef NORVANE_VOICE_SET_FILES_H_
#define NORVANE_VOICE_SET_FILES_H_

#include <map>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "text/status.h"
#include "voice/install_plan.h"

namespace norvane {

// The most a file of the set is read to: the resource is a few kilobytes
// and a clip at most 4 s of sound, so a larger file is none the kit wrote.
constexpr size_t kLongestSetFile = size_t{1} << 20;

class SetFiles {
 public:
  // DIR as given, which the messages show as it is; the new set's bytes
  // by name.
  SetFiles(SetDisk& disk, std::string dir, const std::map<std::string, std::string>& set)
      : disk_(disk), dir_(std::move(dir)), set_(set) {}

  SetDisk& disk() const { return disk_; }
  const std::string& dir() const { return dir_; }
  const std::map<std::string, std::string>& set() const { return set_; }

  // DIR/NAME, as the messages show it too.
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // "cannot look in DIR (REASON); nothing written": DIR's entries could
  // not be told.
  Status cannot_look(const Status& status) const;

  // Whether NAME.bak is NAME itself under a second name, both regular
  // files, as a run links a backup before its swap; `file` and `backup`
  // are what stands at each.
  bool is_second_name(const std::string& name, const EntryInfo& file,
                      const EntryInfo& backup) const;

  Status carry_out(const Step& step);

  // Every file written since the set was last made durable on the disk,
  // waited for together: the set is swapped in whole or not at all, so
  // none of them is needed there sooner.
  Status make_durable();

  // Whether the last write failed as its file read back: other than
  // written, or a clip not whole.
  bool damaged() const { return damaged_; }

  // Takes away `target` (a path) and all below it; the kit's own work
  // directory gets back the permission bits to be emptied.
  Status remove_tree(const std::string& target);

 private:
  Status write(const std::string& target, const std::string& bytes, bool clip);

  SetDisk& disk_;
  std::string dir_;
  const std::map<std::string, std::string>& set_;
  bool damaged_ = false;
  std::vector<std::string> unsynced_;
};

}  // namespace norvane

#endif  // NORVANE_VOICE_SET_FILES_H_
