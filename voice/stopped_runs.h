// What runs of the kit that were stopped in the middle left in DIR, found
// and finished or taken away before a new run looks at the set: a work
// directory, a directory of a work name in DIR, and its mark, a file of
// that name in appvoc. An entry of any other name or kind is the user's.
// A run stopped after its swap has its resource moved in; one stopped
// before it has the backup it linked taken away, the backup that is
// VOC.RSC itself under a second name and nothing else: a VOC.RSC.bak of
// the user's own, even with the same bytes, stays.
#ifndef NORVANE_VOICE_STOPPED_RUNS_H_
#define NORVANE_VOICE_STOPPED_RUNS_H_

#include <string>

#include "text/status.h"
#include "voice/install_plan.h"
#include "voice/set_files.h"

namespace norvane {

// What the run that named its work directory `work` left, as it stands
// in DIR.
Status left_over(SetFiles& files, const std::string& work, LeftOver* left);

// Finishes or takes away what each stopped run left.
Status finish_stopped_runs(SetFiles& files);

}  // namespace norvane

#endif  // NORVANE_VOICE_STOPPED_RUNS_H_
