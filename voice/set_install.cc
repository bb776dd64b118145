/*
 * Carries out the plan's steps in order, with `swapped` deciding what a failure means. Until an
 * exchange or rename of the replacing part succeeds, a failure or a signal rolls back what the run
 * made; after it, nothing is rolled back for a failed step, and a signal waits until the loop is
 * done. Files written are synced before the steps that depend on them. Leftovers that cannot be
 * removed are noted in `left` and do not fail the run.
 */
#include "voice/set_install.h"

#include "platform/ending_signal.h"

namespace norvane {

namespace {

// Words a failure from before the swap, which is why each message ends by saying that nothing was
// written. The last part of a name is cut out with rfind: "appvoc/a.voc" gives "a.voc", and
// "VOC.RSC", which has no slash, stays whole because npos + 1 is 0.
std::string failure_text(const SetFiles& files, const Step& step, const Status& status) {
  const std::string why = " (" + status.reason() + ")";
  const std::string& name = step.source;
  switch (step.kind) {
    case Step::Kind::kWrite:
      // Asked only for a write, since the flag keeps the outcome of the last write through the
      // steps that follow it.
      if (files.damaged())
        return "the new " + name.substr(name.rfind('/') + 1) + " is damaged" + why +
               "; is the disk full? Nothing written";
      if (name == kResourceName)
        return "cannot write VOC.RSC in " + files.dir() + why + "; nothing written";
      return "cannot write in " + files.dir() + why + "; nothing written";
    case Step::Kind::kLink:
      // A link to a .bak name is a backup; any other link carries an existing file over into the
      // new set.
      if (step.path.ends_with(".bak"))
        return "cannot keep " + files.path(name) + " as " + name.substr(name.rfind('/') + 1) +
               ".bak" + why + "; nothing written";
      return "cannot keep " + files.path(name) + " in the new set" + why + "; nothing written";
    case Step::Kind::kExchange:
      return "cannot put the new clips in place of " + files.path(kClipDirectory) + why +
             "; nothing written";
    case Step::Kind::kRename:
      return "cannot create " + files.path(kClipDirectory) + why + "; nothing written";
    default: return "cannot write in " + files.dir() + why + "; nothing written";
  }
}

// Everything this run made, DIR as it was.
void roll_back(SetFiles& files, DirClaim& claim, const std::string& work, bool made_backup) {
  // Removed only if this run linked it: a backup that stood there before is not the run's to take
  // away. The results are dropped so that the first failure is the one reported.
  if (made_backup) (void)files.disk().remove(files.path(std::string(kResourceName) + ".bak"));
  (void)files.remove_tree(files.path(work));
  claim.take_away_made();
}

// A failed step once the set is in place: a failure, or something left.
Status failed_after_swap(const SetFiles& files, const Step& step, const Status& done,
                         std::vector<LeftBehind>* left) {
  // Noted and returned as success, so the caller goes on to the remaining steps.
  if (step.kind == Step::Kind::kRemoveTree || step.kind == Step::Kind::kRemove) {
    left->push_back(
        {step.kind == Step::Kind::kRemoveTree ? LeftBehind::What::kOldSet : LeftBehind::What::kMark,
         files.path(step.path), done.reason()});
    return {};
  }
  if (step.kind == Step::Kind::kMakeDurable)
    return Status::failed("the new set is in place in " + files.dir() +
                          ", but the disk did not confirm it (" + done.reason() + ")");
  return Status::failed("cannot write " + files.path(kResourceName) + " (" + done.reason() +
                        "); run norvane-voice again to finish the set");
}

}  // namespace

Status install_set(SetFiles& files, DirClaim& claim, const Plan& plan, const std::string& work,
                   std::vector<LeftBehind>* left) {
  bool swapped = false;
  bool made_backup = false;
  for (size_t i = 0; i < plan.steps.size(); ++i) {
    const Step& step = plan.steps[i];
    // Looked at between steps, so a step once begun runs to its end. After the swap the signal is
    // left for the check below the loop.
    if (ending_signal() && !swapped) {
      roll_back(files, claim, work, made_backup);
      end_by_signal();
    }
    // Before a file's or appvoc's bits change, which may forbid opening
    // the files again, before a directory is made durable, and before
    // anything is replaced.
    if (step.kind == Step::Kind::kSetMode || step.kind == Step::Kind::kMakeDurable ||
        i == plan.first_replacing) {
      // With nothing queued this succeeds at once, so asking before several such steps in a row
      // costs nothing.
      if (const Status durable = files.make_durable(); !durable.ok()) {
        roll_back(files, claim, work, made_backup);
        return Status::failed("cannot write in " + files.dir() + " (" + durable.reason() +
                              "); nothing written");
      }
    }
    const Status done = files.carry_out(step);
    if (!done.ok() && swapped) {
      if (Status failed = failed_after_swap(files, step, done, left); !failed.ok()) return failed;
      // Passes over the flags below, which record only steps that succeeded.
      continue;
    }
    if (!done.ok()) {
      roll_back(files, claim, work, made_backup);
      return Status::failed(failure_text(files, step, done));
    }
    // Links before first_replacing fill the work directory, which remove_tree clears; one from
    // there on is the resource's backup. It is set only after the link succeeds, so a link that
    // failed does not make roll_back delete a .bak that was there already.
    if (i >= plan.first_replacing && step.kind == Step::Kind::kLink) made_backup = true;
    // An exchange puts the new clips in place of an existing appvoc, a rename creates it where
    // there was none. Either one ends the part that can be undone.
    if (i >= plan.first_replacing &&
        (step.kind == Step::Kind::kExchange || step.kind == Step::Kind::kRename))
      swapped = true;
  }
  // A signal that came after the swap takes effect here, when the remaining steps have been tried.
  if (ending_signal()) end_by_signal();
  return {};
}

}  // namespace norvane
