// The install plan carried out: the new set made whole in the work
// directory, made durable, swapped in, and what it replaced taken away.
// A failure or an ending signal before the swap takes away everything
// this run made, DIR as it was; once the clips are swapped in, the
// resource follows them whatever comes. What cannot be taken away after
// the swap stays for the next run to take, and is told.
#ifndef NORVANE_VOICE_SET_INSTALL_H_
#define NORVANE_VOICE_SET_INSTALL_H_

#include <string>
#include <vector>

#include "text/status.h"
#include "voice/dir_claim.h"
#include "voice/install_plan.h"
#include "voice/set_files.h"

namespace norvane {

// What the run could not take away with the new set in place.
struct LeftBehind {
  enum class What {
    kOldSet,  // the work directory, with the set that was replaced
    kMark,    // the mark in the new appvoc
  };
  What what;
  std::string path;    // as the messages show it: DIR/NAME
  std::string reason;  // the system's words
};

// Carries out `plan`, made for the work directory `work`; `left` gets
// what stays behind once the set is in place.
Status install_set(SetFiles& files, DirClaim& claim, const Plan& plan, const std::string& work,
                   std::vector<LeftBehind>* left);

}  // namespace norvane

#endif  // NORVANE_VOICE_SET_INSTALL_H_
