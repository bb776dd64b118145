/*
 * Checks install and recovery plans as plain data, without touching a disk. The install tests fill
 * a FoundDirectory by hand, pass it to plan_install with the same new set and the work name .w,
 * and compare the refusals and steps that come back. The first test compares the step lists whole
 * and in order; the refusal table looks for the backup links and their place before the exchange.
 * The recovery test turns four flags into an exact list of steps.
 */
#include "voice/install_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace norvane {

namespace {

using Kind = EntryInfo::Kind;
using Why = Refusal::Why;

// The new set: the resource and one clip.
const NewSet kSet = {{"VOC.RSC", "new-rsc"}, {"appvoc/a.voc", "new-a"}};

EntryInfo file(unsigned mode = 0644, bool owned = true) {
  return {Kind::kFile, Kind::kFile, owned, mode};
}
EntryInfo of_kind(Kind kind) { return {kind, kind, true, 0755}; }

// A directory holding a set that an earlier run wrote and left alone.
FoundDirectory earlier_set() {
  // The found sums equal the recorded ones, which lets the plan replace both files without
  // --force. A row below breaks that match from either side, by changing a sum or erasing a
  // record.
  FoundDirectory found;
  found.appvoc = of_kind(Kind::kDirectory);
  found.entries["VOC.RSC"] = {file(), "old-rsc"};
  found.entries["appvoc/a.voc"] = {file(), "old-a"};
  found.entries["appvoc/norvane-voice.sha256"] = {file(), "sums"};
  found.recorded = {{"VOC.RSC", "old-rsc"}, {"appvoc/a.voc", "old-a"}};
  return found;
}

// The path is the place acted on, the source where its content comes from: the rename that puts
// the resource in has path VOC.RSC and source .w/VOC.RSC. For a write the source is a name in the
// new set, the word mark, or empty for the manifest.
Step step(Step::Kind kind, std::string path, std::string source = "", unsigned mode = 0) {
  return {kind, std::move(path), std::move(source), mode};
}

// The new set is made whole in the work directory and its appvoc is on
// the disk before it is swapped in; DIR is on the disk last.
TEST(InstallPlanTest, ANewSetIsMadeWholeThenSwappedIn) {
  Plan fresh = plan_install(FoundDirectory{}, kSet, ".w", false);
  EXPECT_TRUE(fresh.refusals.empty());
  using K = Step::Kind;
  // With no appvoc found there is nothing to exchange, so a rename puts the new one in. The
  // resource must leave .w before kRemoveTree, which would delete it, and the mark goes only once
  // the resource has followed appvoc.
  const std::vector<Step> expected = {
      step(K::kMakeDirectory, ".w"),
      step(K::kMakeDirectory, ".w/appvoc"),
      step(K::kWrite, ".w/VOC.RSC", "VOC.RSC"),
      step(K::kWrite, ".w/appvoc/a.voc", "appvoc/a.voc"),
      step(K::kWrite, ".w/appvoc/norvane-voice.sha256"),
      step(K::kWrite, ".w/appvoc/.w", "mark"),
      step(K::kMakeDurable, ".w/appvoc"),
      step(K::kRename, "appvoc", ".w/appvoc"),
      step(K::kRename, "VOC.RSC", ".w/VOC.RSC"),
      step(K::kRemove, "appvoc/.w"),
      step(K::kRemoveTree, ".w"),
      step(K::kMakeDurable, ""),
  };
  EXPECT_EQ(fresh.steps, expected);
  // Steps 0 to 6 work only inside .w; step 7, the rename of appvoc, is the first on a name of the
  // set in DIR.
  EXPECT_EQ(fresh.first_replacing, 7u);

  // Over an earlier set: its permission bits and the user's own files go
  // into the new one, which is swapped with the old in one step.
  FoundDirectory found = earlier_set();
  found.entries["appvoc/a.voc"].info.mode = 0640;
  found.appvoc.mode = 0750;
  // These are added out of order, yet their links are expected by name: a.voc.bak, link.voc,
  // mine.voc. The a.voc.bak blocks nothing, because the clip is unchanged and needs no backup.
  found.own["appvoc/mine.voc"] = file();
  found.own["appvoc/a.voc.bak"] = file();
  found.own["appvoc/link.voc"] = of_kind(Kind::kLink);
  Plan over = plan_install(found, kSet, ".w", false);
  EXPECT_TRUE(over.refusals.empty());
  // The mode of appvoc is set after its entries are in: one without write permission, set sooner,
  // would stop a user other than root from adding them.
  const std::vector<Step> replacing = {
      step(K::kMakeDirectory, ".w"),
      step(K::kMakeDirectory, ".w/appvoc"),
      step(K::kWrite, ".w/VOC.RSC", "VOC.RSC"),
      step(K::kWrite, ".w/appvoc/a.voc", "appvoc/a.voc"),
      step(K::kSetMode, ".w/VOC.RSC", "", 0644),
      step(K::kSetMode, ".w/appvoc/a.voc", "", 0640),
      step(K::kLink, ".w/appvoc/a.voc.bak", "appvoc/a.voc.bak"),
      step(K::kLink, ".w/appvoc/link.voc", "appvoc/link.voc"),
      step(K::kLink, ".w/appvoc/mine.voc", "appvoc/mine.voc"),
      step(K::kWrite, ".w/appvoc/norvane-voice.sha256"),
      step(K::kWrite, ".w/appvoc/.w", "mark"),
      step(K::kMakeDurable, ".w/appvoc"),
      step(K::kSetMode, ".w/appvoc", "", 0750),
      step(K::kExchange, "appvoc", ".w/appvoc"),
      step(K::kRename, "VOC.RSC", ".w/VOC.RSC"),
      step(K::kRemove, "appvoc/.w"),
      step(K::kRemoveTree, ".w"),
      step(K::kMakeDurable, ""),
  };
  EXPECT_EQ(over.steps, replacing);
  // Two file modes, three links and the mode of appvoc are six steps more than in the fresh plan,
  // so 7 becomes 13.
  EXPECT_EQ(over.first_replacing, 13u);
}

// Each entry the kit may not replace, without and with --force, and the
// steps that keep what --force replaces.
TEST(InstallPlanTest, RefusesWhatItMayNotReplaceAndKeepsWhatForceReplaces) {
  struct Case {
    const char* what;
    std::function<void(FoundDirectory&)> change;
    std::vector<Refusal> refused;         // without --force
    std::vector<Refusal> refused_forced;  // with it
    std::vector<Step> kept;               // among the forced steps
  };
  using K = Step::Kind;
  // The resource's backup is linked straight into DIR, a clip's into the new appvoc: the exchange
  // takes the whole old appvoc away, and a backup put there would go with it.
  const Step keep_resource = step(K::kLink, "VOC.RSC.bak", "VOC.RSC");
  const Step keep_clip = step(K::kLink, ".w/appvoc/a.voc.bak", "appvoc/a.voc");
  const Case cases[] = {
      {"as the kit left it", [](FoundDirectory&) {}, {}, {}, {}},
      {"a resource as the kit writes it, not recorded",
       [](FoundDirectory& f) {
         // The bytes already equal those of the new set, so replacing them loses nothing and no
         // record is needed.
         f.entries["VOC.RSC"].sum = "new-rsc";
         f.recorded.erase("VOC.RSC");
       },
       {},
       {},
       {}},
      {"an edited resource",
       [](FoundDirectory& f) { f.entries["VOC.RSC"].sum = "edited"; },
       {{Why::kNotOurs, "VOC.RSC"}},
       {},
       {keep_resource}},
      {"no manifest",
       [](FoundDirectory& f) { f.recorded.clear(); },
       {{Why::kNotOurs, "VOC.RSC"}, {Why::kNotOurs, "appvoc/a.voc"}},
       {},
       {keep_resource, keep_clip}},
      {"a recording of the user's own",
       [](FoundDirectory& f) { f.entries["appvoc/a.voc"].sum = "mine"; },
       {{Why::kNotOurs, "appvoc/a.voc"}},
       {},
       {keep_clip}},
      {"a clip made read-only",
       [](FoundDirectory& f) { f.entries["appvoc/a.voc"].info.mode = 0444; },
       {{Why::kNotOurs, "appvoc/a.voc"}},
       {},
       {keep_clip}},
      {"a clip of another user's",
       [](FoundDirectory& f) { f.entries["appvoc/a.voc"].info.owned = false; },
       {{Why::kNotOurs, "appvoc/a.voc"}},
       {},
       {keep_clip}},
      {"an edited resource and its backup there",
       [](FoundDirectory& f) {
         f.entries["VOC.RSC"].sum = "edited";
         // Equal bytes are not enough: without an entry in second_names the .bak blocks --force,
         // even with the same sum.
         f.entries["VOC.RSC.bak"] = {file(), "edited"};
       },
       {{Why::kNotOurs, "VOC.RSC"}},
       {{Why::kBackupThere, "VOC.RSC.bak"}},
       {}},
      {"an edited resource whose backup is itself under a second name",
       [](FoundDirectory& f) {
         f.entries["VOC.RSC"].sum = "edited";
         f.entries["VOC.RSC.bak"] = {file(), "edited"};
         // Now the .bak is the same file as VOC.RSC, so the old bytes outlive the replacement and
         // no new link is planned.
         f.second_names.insert("VOC.RSC");
       },
       {{Why::kNotOurs, "VOC.RSC"}},
       {},
       {}},
      {"a changed clip whose backup is itself under a second name",
       [](FoundDirectory& f) {
         f.entries["appvoc/a.voc"].sum = "mine";
         f.entries["appvoc/a.voc.bak"] = {file(), "mine"};
         // The .bak is also one of the user's files in appvoc and is carried over as such. That is
         // its one link, with source appvoc/a.voc.bak; a second one from a.voc would want the same
         // path.
         f.own["appvoc/a.voc.bak"] = file();
         f.second_names.insert("appvoc/a.voc");
       },
       {{Why::kNotOurs, "appvoc/a.voc"}},
       {},
       {step(K::kLink, ".w/appvoc/a.voc.bak", "appvoc/a.voc.bak")}},
      {"a backup that is a link to the resource",
       [](FoundDirectory& f) {
         f.entries["VOC.RSC"].sum = "edited";
         f.entries["VOC.RSC.bak"] = {of_kind(Kind::kLink), ""};
       },
       {{Why::kNotOurs, "VOC.RSC"}},
       {{Why::kBackupThere, "VOC.RSC.bak"}},
       {}},
      {"a changed clip and its backup a directory",
       [](FoundDirectory& f) {
         f.entries["appvoc/a.voc"].sum = "mine";
         f.entries["appvoc/a.voc.bak"] = {of_kind(Kind::kDirectory), ""};
       },
       {{Why::kNotOurs, "appvoc/a.voc"}},
       {{Why::kBackupThere, "appvoc/a.voc.bak"}},
       {}},
      {"appvoc a link",
       [](FoundDirectory& f) { f.appvoc = of_kind(Kind::kLink); },
       {{Why::kLink, "appvoc"}},
       {{Why::kLink, "appvoc"}},
       {}},
      {"appvoc a file",
       [](FoundDirectory& f) { f.appvoc = file(); },
       {{Why::kNotDirectory, "appvoc"}},
       {{Why::kNotDirectory, "appvoc"}},
       {}},
      {"the resource a link",
       [](FoundDirectory& f) { f.entries["VOC.RSC"].info = of_kind(Kind::kLink); },
       {{Why::kLink, "VOC.RSC"}},
       {{Why::kLink, "VOC.RSC"}},
       {}},
      {"the resource a directory",
       [](FoundDirectory& f) { f.entries["VOC.RSC"].info = of_kind(Kind::kDirectory); },
       {{Why::kNotFile, "VOC.RSC"}},
       {{Why::kNotFile, "VOC.RSC"}},
       {}},
      {"a clip a device",
       [](FoundDirectory& f) { f.entries["appvoc/a.voc"].info = of_kind(Kind::kOther); },
       {{Why::kNotFile, "appvoc/a.voc"}},
       {{Why::kNotFile, "appvoc/a.voc"}},
       {}},
      {"the manifest a link",
       [](FoundDirectory& f) {
         f.entries["appvoc/norvane-voice.sha256"].info = of_kind(Kind::kLink);
       },
       {{Why::kLink, "appvoc/norvane-voice.sha256"}},
       {{Why::kLink, "appvoc/norvane-voice.sha256"}},
       {}},
      {"a directory of the user's in appvoc",
       [](FoundDirectory& f) { f.own["appvoc/recordings"] = of_kind(Kind::kDirectory); },
       {{Why::kOwnDirectory, "appvoc/recordings"}},
       {{Why::kOwnDirectory, "appvoc/recordings"}},
       {}},
  };
  auto same = [](const std::vector<Refusal>& a, const std::vector<Refusal>& b) {
    // The size check comes first because std::equal with three iterators reads as many elements of
    // b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const Refusal& x, const Refusal& y) {
             return x.why == y.why && x.name == y.name;
           });
  };
  for (const Case& c : cases) {
    FoundDirectory found = earlier_set();
    c.change(found);
    const Plan plain = plan_install(found, kSet, ".w", false);
    EXPECT_TRUE(same(plain.refusals, c.refused)) << c.what;
    EXPECT_EQ(plain.steps.empty(), !c.refused.empty()) << c.what;
    const Plan forced = plan_install(found, kSet, ".w", true);
    EXPECT_TRUE(same(forced.refusals, c.refused_forced)) << c.what;
    if (!forced.refusals.empty()) continue;
    // With no exchange among the steps this stays 0, and the order check below then fails for a
    // kept step, since no index is less than 0.
    size_t exchange = 0;
    for (size_t i = 0; i < forced.steps.size(); ++i)
      if (forced.steps[i].kind == K::kExchange) exchange = i;
    for (const Step& kept : c.kept) {
      auto at = std::find(forced.steps.begin(), forced.steps.end(), kept);
      ASSERT_NE(at, forced.steps.end()) << c.what << ": " << kept.path;
      // Every backup is there before anything is replaced.
      EXPECT_LT(static_cast<size_t>(at - forced.steps.begin()), exchange) << c.what;
    }
    size_t backups = 0;
    // Counts every backup link in the plan, so one that the row does not list fails too; the
    // search above would miss it.
    for (const Step& s : forced.steps) backups += s.path.ends_with(".bak") && s.kind == K::kLink;
    EXPECT_EQ(backups, c.kept.size()) << c.what;
  }
}

// Only the prefix and digits are a run's; any other name is the user's.
TEST(InstallPlanTest, AWorkNameIsThePrefixAndDigitsOnly) {
  // A number parser such as strtol would let the blank and the minus sign through; here both must
  // fail, while leading zeros pass.
  const std::pair<const char*, bool> cases[] = {
      {".norvane-voice.1", true},         {".norvane-voice.4194304", true},
      {".norvane-voice.007", true},       {".norvane-voice.", false},
      {".norvane-voice.settings", false}, {".norvane-voice.txt", false},
      {".norvane-voice.12a", false},      {".norvane-voice.-1", false},
      {".norvane-voice. 1", false},       {"x.norvane-voice.1", false},
      {".norvane-voice1", false},         {"norvane-voice.1", false},
  };
  for (const auto& [name, made] : cases) EXPECT_EQ(is_work_name(name), made) << name;
}

// A run stopped after the swap is finished; one stopped before it only
// loses its work directory, and the backup it linked of the resource
// itself. A backup of the resource that a swapped set replaced stays.
TEST(InstallPlanTest, RecoveryFinishesASwappedSetOrTakesAwayTheWork) {
  using K = Step::Kind;
  const Step finish = step(K::kRename, "VOC.RSC", ".w/VOC.RSC");
  const Step unmark = step(K::kRemove, "appvoc/.w");
  const Step unlink_backup = step(K::kRemove, "VOC.RSC.bak");
  const Step clear = step(K::kRemoveTree, ".w");
  struct Case {
    const char* what;
    bool work_there, swapped, resource_waiting, backup_is_resource;
    std::vector<Step> steps;
  };
  // The rename comes before the clearing, which would delete a new resource still waiting in .w.
  // In the last row the backup stays: once the new resource is renamed over VOC.RSC, VOC.RSC.bak
  // is the only name left for the old file. Before a swap VOC.RSC still names that file, so the
  // extra link can go.
  const Case cases[] = {
      {"a work directory", true, false, false, false, {clear}},
      {"swapped, the resource waiting", true, true, true, false, {finish, unmark, clear}},
      {"swapped, the resource in", true, true, false, false, {unmark, clear}},
      {"only the mark", false, true, false, false, {unmark}},
      {"not swapped, the backup linked", true, false, false, true, {unlink_backup, clear}},
      {"swapped, waiting beside the backup", true, true, true, true, {finish, unmark, clear}},
  };
  for (const Case& c : cases) {
    // The name is given even when the work directory is gone, because the mark in appvoc bears the
    // same name.
    const LeftOver left = {".w", c.work_there, c.swapped, c.resource_waiting, c.backup_is_resource};
    EXPECT_EQ(plan_recovery(left), c.steps) << c.what;
  }
}

}  // namespace

}  // namespace norvane
