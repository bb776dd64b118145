// What stands in DIR of the set, looked at before the plan is made: the
// resource, each clip and the manifest, each with its NAME.bak, the sum of
// each regular file, the sums the manifest records and the user's own
// entries in appvoc; and a name for this run's work directory.
#ifndef NORVANE_VOICE_SET_SURVEY_H_
#define NORVANE_VOICE_SET_SURVEY_H_

#include <string>

#include "text/status.h"
#include "voice/install_plan.h"
#include "voice/set_files.h"

namespace norvane {

// A file that cannot be read counts as none the kit wrote.
Status survey_set(SetFiles& files, FoundDirectory* found);

// A name for the work directory that nothing in DIR has: the prefix and
// this run's process id, or the first number after it that is free.
Status choose_work_name(const SetFiles& files, std::string* name);

}  // namespace norvane

#endif  // NORVANE_VOICE_SET_SURVEY_H_
