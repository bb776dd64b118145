// How the speech kit puts a new set into DIR: what it found there and the
// options, turned into the steps to take or the reasons it may not. Only
// what an earlier run wrote is replaced, unless forced, and then each
// replaced file is kept as NAME.bak; links are never written through, and
// a backup already there stops the run, unless it is the file itself
// under a second name. The new set is made whole in a
// work directory inside DIR and swapped in: the new appvoc and the old in
// one step, then VOC.RSC, whose backup exists before anything is replaced.
// The new appvoc, its files and its entries, is on the disk before the
// swap, and DIR's entries after it. Names are relative to DIR.
#ifndef NORVANE_VOICE_INSTALL_PLAN_H_
#define NORVANE_VOICE_INSTALL_PLAN_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/disk.h"

namespace norvane {

constexpr const char kResourceName[] = "VOC.RSC";
constexpr const char kClipDirectory[] = "appvoc";
constexpr const char kManifestName[] = "appvoc/norvane-voice.sha256";
// A work directory is this and a number. The new appvoc carries a mark of
// the same name while the set goes in, so that a run stopped after the
// swap can be told from one stopped before it.
constexpr const char kWorkPrefix[] = ".norvane-voice.";

// Whether a name is one that a run gives its work directory and its mark:
// the prefix and digits only. Any other name is the user's.
bool is_work_name(const std::string& name);

// What stands in DIR, as far as the kit is concerned.
struct FoundEntry {
  EntryInfo info;
  std::string sum;  // the SHA-256 of a regular file, in hex
};

struct FoundDirectory {
  EntryInfo appvoc;
  // The resource, each clip and the manifest, with NAME.bak for each of
  // the first two, by name; missing ones are there as missing.
  std::map<std::string, FoundEntry> entries;
  // The sums the manifest records, by name.
  std::map<std::string, std::string> recorded;
  // Everything else in appvoc, by name ("appvoc/mine.voc"): the user's
  // own, once what a stopped run left is gone.
  std::map<std::string, EntryInfo> own;
  // The files of the set whose NAME.bak is NAME itself under a second
  // name, both regular files, as a run links a backup before its swap:
  // such a backup keeps the file whatever replaces NAME, so it stops no
  // --force and is not made again.
  std::set<std::string> second_names;
};

// The new set, by name: the resource and every clip (the manifest is made
// from their sums).
using NewSet = std::map<std::string, std::string>;  // name to its SHA-256

struct Refusal {
  enum class Why {
    kLink,          // a symbolic link, not written through
    kNotFile,       // not a regular file
    kNotDirectory,  // appvoc not a directory
    kNotOurs,       // not as the kit left it (the only reason --force lifts)
    kBackupThere,   // NAME.bak already there, of whatever kind
    kOwnDirectory,  // a directory of the user's in appvoc
  };
  Why why;
  std::string name;
};

struct Step {
  enum class Kind {
    kMakeDirectory,  // path
    kWrite,          // path, the new file `source` (the manifest: "", the mark: "mark")
    kSetMode,        // path, mode
    kLink,           // source to path
    kExchange,       // source and path
    kRename,         // source to path
    kRemove,         // path, a file
    kRemoveTree,     // path
    kMakeDurable,    // path, a directory ("" for DIR): its entries and the files before on the disk
  };
  Kind kind;
  std::string path;
  std::string source;
  unsigned mode = 0;

  bool operator==(const Step&) const = default;
};

struct Plan {
  std::vector<Refusal> refusals;  // when not empty, nothing is done
  std::vector<Step> steps;
  // The steps from this one on replace the earlier set; each one before it
  // leaves DIR as it was once the work directory is gone.
  size_t first_replacing = 0;
};

// The steps for a new set made in the work directory `work` (a name in
// DIR), or the refusals. `force` replaces what the kit did not write.
Plan plan_install(const FoundDirectory& found, const NewSet& set, const std::string& work,
                  bool force);

// What a run stopped in the middle left: a work directory (or only its
// mark), whether the new appvoc, which carries the mark, had been swapped
// in by then, whether the new resource still waits in the work directory,
// and whether VOC.RSC.bak is VOC.RSC itself under a second name, both
// regular files, as a run links it before its swap.
struct LeftOver {
  std::string work;
  bool work_there = false;
  bool swapped = false;
  bool resource_waiting = false;
  bool backup_is_resource = false;
};

// Finishes a set whose appvoc was swapped in, its resource moved in after
// it; takes away the backup that a set not swapped in had linked, which
// would stop every later --force; takes away the work directory and the
// mark.
std::vector<Step> plan_recovery(const LeftOver& left);

}  // namespace norvane

#endif  // NORVANE_VOICE_INSTALL_PLAN_H_
