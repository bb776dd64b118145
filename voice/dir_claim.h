// DIR for one run of the kit: made where it is not there, with the
// directories on its way, and held for this run alone, so that no other
// run at once takes this one's work for what a killed run left. What was
// made for DIR is taken away again by a run that leaves DIR as it was.
#ifndef NORVANE_VOICE_DIR_CLAIM_H_
#define NORVANE_VOICE_DIR_CLAIM_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "text/status.h"

namespace norvane {

class DirClaim {
 public:
  DirClaim(SetDisk& disk, std::string dir) : disk_(disk), dir_(std::move(dir)) {}

  // Makes DIR and the directories on its way that are not there; fails,
  // with those taken away again, when one cannot be made or DIR cannot be
  // entered.
  Status make();

  // Holds DIR until this claim ends. When another run holds it, the
  // directories made for it are that run's now, and stay.
  Status hold();

  // The directories made for DIR, deepest first.
  void take_away_made();

 private:
  SetDisk& disk_;
  std::string dir_;
  std::vector<std::string> made_;
  std::unique_ptr<DirectoryHold> hold_;
};

}  // namespace norvane

#endif  // NORVANE_VOICE_DIR_CLAIM_H_
