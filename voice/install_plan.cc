#include "voice/install_plan.h"

#include <string_view>

namespace norvane {

namespace {

using Kind = EntryInfo::Kind;

bool there(const EntryInfo& info) { return info.kind != Kind::kMissing; }

const FoundEntry& entry_of(const FoundDirectory& found, const std::string& name) {
  static const FoundEntry missing;
  auto entry = found.entries.find(name);
  return entry == found.entries.end() ? missing : entry->second;
}

// A file is the kit's when it is what an earlier run recorded, owned by
// whoever runs the kit now and writable by its owner. Root may write
// anything, so the permission bits are read, not tried. A resource just as
// the kit writes it is taken as its own.
bool is_ours(const FoundDirectory& found, const NewSet& set, const std::string& name) {
  const FoundEntry& entry = entry_of(found, name);
  if (!entry.info.owned) return false;
  auto recorded = found.recorded.find(name);
  if ((entry.info.mode & 0200) && recorded != found.recorded.end() && recorded->second == entry.sum)
    return true;
  return name == kResourceName && entry.sum == set.at(name);
}

}  // namespace

bool is_work_name(const std::string& name) {
  if (!name.starts_with(kWorkPrefix)) return false;
  const std::string number = name.substr(std::string_view(kWorkPrefix).size());
  return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

Plan plan_install(const FoundDirectory& found, const NewSet& set, const std::string& work,
                  bool force) {
  Plan plan;
  auto refuse = [&plan](Refusal::Why why, const std::string& name) {
    plan.refusals.push_back({why, name});
    return plan;
  };
  // Links and entries of the wrong kind, whatever the options.
  if (found.appvoc.kind == Kind::kLink) return refuse(Refusal::Why::kLink, kClipDirectory);
  if (there(found.appvoc) && found.appvoc.kind != Kind::kDirectory)
    return refuse(Refusal::Why::kNotDirectory, kClipDirectory);
  std::vector<std::string> names;
  for (const auto& [name, sum] : set) names.push_back(name);
  names.push_back(kManifestName);
  for (const std::string& name : names) {
    const EntryInfo& info = entry_of(found, name).info;
    if (info.kind == Kind::kLink) return refuse(Refusal::Why::kLink, name);
    if (there(info) && info.kind != Kind::kFile) return refuse(Refusal::Why::kNotFile, name);
  }
  names.pop_back();

  std::vector<std::string> foreign;
  for (const std::string& name : names)
    if (there(entry_of(found, name).info) && !is_ours(found, set, name)) foreign.push_back(name);
  if (!foreign.empty() && !force) {
    for (const std::string& name : foreign) refuse(Refusal::Why::kNotOurs, name);
    return plan;
  }
  for (const std::string& name : foreign)
    if (there(entry_of(found, name + ".bak").info) && !found.second_names.count(name))
      return refuse(Refusal::Why::kBackupThere, name + ".bak");
  for (const auto& [name, info] : found.own)
    if (info.kind == Kind::kDirectory) return refuse(Refusal::Why::kOwnDirectory, name);

  const std::string work_clips = work + "/" + kClipDirectory;
  std::vector<Step>& steps = plan.steps;
  steps.push_back({Step::Kind::kMakeDirectory, work, "", 0});
  steps.push_back({Step::Kind::kMakeDirectory, work_clips, "", 0});
  for (const std::string& name : names)
    steps.push_back({Step::Kind::kWrite, work + "/" + name, name, 0});
  // The new set in full: a replaced file's permission bits, the user's own
  // files, the earlier versions kept under --force, and the manifest.
  for (const std::string& name : names)
    if (const EntryInfo& info = entry_of(found, name).info; there(info))
      steps.push_back({Step::Kind::kSetMode, work + "/" + name, "", info.mode});
  for (const auto& [name, info] : found.own)
    steps.push_back({Step::Kind::kLink, work + "/" + name, name, 0});
  // A backup that is there already keeps the file: a clip's goes in with
  // the user's own files.
  bool resource_foreign = false;
  for (const std::string& name : foreign) {
    if (found.second_names.count(name)) continue;
    if (name == kResourceName) {
      resource_foreign = true;
      continue;
    }
    steps.push_back({Step::Kind::kLink, work + "/" + name + ".bak", name, 0});
  }
  steps.push_back({Step::Kind::kWrite, work + "/" + kManifestName, "", 0});
  const std::string mark = std::string(kClipDirectory) + "/" + work;
  steps.push_back({Step::Kind::kWrite, work + "/" + mark, "mark", 0});
  steps.push_back({Step::Kind::kMakeDurable, work_clips, "", 0});
  // Last, as its directory may be read-only.
  if (there(found.appvoc))
    steps.push_back({Step::Kind::kSetMode, work_clips, "", found.appvoc.mode});

  plan.first_replacing = steps.size();
  if (resource_foreign)
    steps.push_back({Step::Kind::kLink, std::string(kResourceName) + ".bak", kResourceName, 0});
  if (there(found.appvoc))
    steps.push_back({Step::Kind::kExchange, kClipDirectory, work_clips, 0});
  else
    steps.push_back({Step::Kind::kRename, kClipDirectory, work_clips, 0});
  steps.push_back({Step::Kind::kRename, kResourceName, work + "/" + kResourceName, 0});
  steps.push_back({Step::Kind::kRemove, mark, "", 0});
  steps.push_back({Step::Kind::kRemoveTree, work, "", 0});
  steps.push_back({Step::Kind::kMakeDurable, "", "", 0});
  return plan;
}

std::vector<Step> plan_recovery(const LeftOver& left) {
  std::vector<Step> steps;
  if (left.swapped && left.resource_waiting)
    steps.push_back({Step::Kind::kRename, kResourceName, left.work + "/" + kResourceName, 0});
  if (left.swapped)
    steps.push_back({Step::Kind::kRemove, std::string(kClipDirectory) + "/" + left.work, "", 0});
  if (!left.swapped && left.backup_is_resource)
    steps.push_back({Step::Kind::kRemove, std::string(kResourceName) + ".bak", "", 0});
  if (left.work_there) steps.push_back({Step::Kind::kRemoveTree, left.work, "", 0});
  return steps;
}

}  // namespace norvane
