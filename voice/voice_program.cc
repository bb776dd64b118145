#include "voice/voice_program.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "generator/speech_resource.h"
#include "platform/ending_signal.h"
#include "text/run_end.h"
#include "text/text_format.h"
#include "voice/clip_check.h"
#include "voice/clip_list.h"
#include "voice/clip_sound.h"
#include "voice/install_plan.h"
#include "voice/sha256.h"
#include "voice/voc_file.h"

namespace norvane {

namespace {

constexpr char kProgram[] = "norvane-voice";

// The most a file of the set is read to: the resource is a few kilobytes
// and a clip at most 4 s of sound, so a larger file is none the kit wrote.
constexpr size_t kLongestSetFile = size_t{1} << 20;
// The speaking rate espeak-ng takes, in words per minute.
constexpr int kMinRate = 80;
constexpr int kMaxRate = 450;

const char kUsage[] =
    "Usage: norvane-voice [options] [--] DIR\n"
    "       norvane-voice --list\n"
    "\n"
    "Writes DIR/VOC.RSC and the voice clips DIR/appvoc/*.voc for a norvane\n"
    "adventure with speech. Run norvane in DIR afterwards. Only files that an\n"
    "earlier run wrote are replaced, the whole set at once; links are refused.\n"
    "\n"
    "Options:\n"
    "  -v, --voice VOICE  espeak-ng voice (default en-us)\n"
    "  -r, --rate WPM     speaking rate in words per minute, 80 to 450\n"
    "                     (default 175)\n"
    "  -f, --force        also replace files in DIR that norvane-voice did not\n"
    "                     write, keeping each as NAME.bak\n"
    "  -l, --list         show each clip, the words it speaks and the message\n"
    "                     it goes with, and exit\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "Exit status: 0 when everything was written; 1 on a clip that could not be\n"
    "spoken, converted or written whole, a voice espeak-ng does not have or an\n"
    "mbrola voice, a file in DIR that it may not replace, a DIR it cannot look\n"
    "in or another norvane-voice at work in DIR, or, with the new set in place,\n"
    "a disk that did not confirm DIR or standard output that could not take its\n"
    "text; 2 on a usage error or when espeak-ng cannot start. On any failure\n"
    "before the new set is in place DIR is left as it was.\n";

struct Options {
  std::string voice = "en-us";
  int rate = 175;
  bool force = false;
  bool list = false;
  std::string dir;
};

// The outcome of the command line: options to run with, or the help or
// version text to show, or the usage error.
struct CommandLine {
  std::optional<Options> options;
  std::string out;
  Status problem;
};

CommandLine usage_error(const std::string& problem) {
  CommandLine line;
  line.problem = Status::failed(problem);
  return line;
}

CommandLine read_command_line(const std::vector<std::string>& arguments) {
  CLI::App app{"", kProgram};
  app.set_help_flag();  // the help text is the program's own
  app.allow_extras();
  app.positionals_at_end();
  bool help = false, version = false;
  Options options;
  std::string rate = "175";
  std::vector<std::string> dirs;
  const CLI::Option* flags[] = {
      app.add_flag("-h,--help", help)->disable_flag_override(),
      app.add_flag("--version", version)->disable_flag_override(),
      app.add_flag("-f,--force", options.force)->disable_flag_override(),
      app.add_flag("-l,--list", options.list)->disable_flag_override(),
  };
  app.add_option("-v,--voice", options.voice);
  app.add_option("-r,--rate", rate);
  app.add_option("DIR", dirs);
  // Everything after "--" is a directory.
  auto end_of_options = std::find(arguments.begin(), arguments.end(), "--");
  std::vector<std::string> after(
      end_of_options == arguments.end() ? end_of_options : end_of_options + 1, arguments.end());
  // CLI11 would take the next argument for an empty value after "=".
  for (auto it = arguments.begin(); it != end_of_options; ++it) {
    if (*it == "--voice=") return usage_error("the voice is empty");
    if (*it == "--rate=") return usage_error("the rate must be a whole number of words per minute");
    // A flag given a value is no option of the program's.
    const std::string name = it->substr(0, it->find('='));
    if (name != *it && std::any_of(std::begin(flags), std::end(flags),
                                   [&](const CLI::Option* flag) { return flag->check_name(name); }))
      return usage_error("unknown option " + *it);
  }
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(std::make_reverse_iterator(end_of_options), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ArgumentMismatch&) {
    // Only the last option can lack its value; it is named as it was
    // typed, a short one as the last letter of its group ("-fr").
    const std::string& last = *std::prev(end_of_options);
    return usage_error("option " +
                       (last.starts_with("--") ? last : std::string("-") + last.back()) +
                       " needs a value");
  } catch (const CLI::ParseError& e) {
    return usage_error(e.what());
  }
  if (!app.remaining().empty()) return usage_error("unknown option " + app.remaining().front());
  dirs.insert(dirs.end(), after.begin(), after.end());
  CommandLine line;
  if (help || version) {
    line.out = help ? kUsage : std::string(kProgram) + " " NORVANE_VERSION "\n";
    return line;
  }
  if (options.list) {
    if (!dirs.empty()) return usage_error("--list takes no directory");
  } else {
    if (dirs.empty()) return usage_error("no directory given");
    if (dirs.size() > 1) return usage_error("one directory only");
    options.dir = dirs.front();
  }
  if (options.voice.empty()) return usage_error("the voice is empty");
  if (rate.empty() || rate.find_first_not_of("0123456789") != std::string::npos)
    return usage_error("the rate must be a whole number of words per minute");
  // Past nine digits the number is out of range whatever it is.
  const size_t digits = rate.size() - std::min(rate.find_first_not_of('0'), rate.size());
  const int value = digits > 9 ? 0 : std::stoi(rate);
  if (value < kMinRate || value > kMaxRate)
    return usage_error("the rate must lie from 80 to 450 words per minute");
  options.rate = value;
  line.options = options;
  return line;
}

std::string quoted(const std::string& words) { return "\"" + words + "\""; }

// The resource and every clip, by name, made in memory.
Status make_set(Speaker& speaker, const Options& options, std::map<std::string, std::string>* set) {
  DosText resource;
  write_speech_resource(resource);
  (*set)[kResourceName] = resource.bytes();
  for (const ClipWords& clip : kClips) {
    if (ending_signal()) end_by_signal();
    Sound sound;
    const Status spoken = speaker.speak(spoken_words(clip.words), &sound);
    if (!spoken.ok())
      return Status::failed("espeak-ng could not speak " + quoted(clip.words) + " with voice " +
                            options.voice + "; nothing written");
    const ClipSamples samples = clip_samples(sound);
    switch (samples.problem) {
      case ClipSamples::Problem::kNone: break;
      case ClipSamples::Problem::kSilent:
        return Status::failed(quoted(clip.words) + " came out silent; nothing written");
      case ClipSamples::Problem::kTooLong:
        return Status::failed(quoted(clip.words) + " lasts longer than 4 seconds at rate " +
                              std::to_string(options.rate) + "; nothing written");
      case ClipSamples::Problem::kNoResampler:
        return Status::failed("libsoxr could not resample " + quoted(clip.words) +
                              "; nothing written");
    }
    (*set)[std::string(kClipDirectory) + "/" + clip.name + ".voc"] =
        write_voc(samples.samples, kClipTimeConstant);
  }
  return {};
}

// The manifest: the SHA-256 of the resource and of each clip, as sha256sum
// writes them for paths in DIR.
std::string manifest_of(const std::map<std::string, std::string>& set) {
  std::string text = sha256_hex(set.at(kResourceName)) + "  " + kResourceName + "\n";
  for (const auto& [name, bytes] : set)
    if (name != kResourceName) text += sha256_hex(bytes) + "  " + name + "\n";
  return text;
}

std::map<std::string, std::string> read_manifest(const std::string& text) {
  std::map<std::string, std::string> recorded;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t gap = line.find("  ");
    if (gap != std::string::npos) recorded[line.substr(gap + 2)] = line.substr(0, gap);
    start = end + 1;
  }
  return recorded;
}

class Installer {
 public:
  // DIR as given, which the messages show as it is.
  Installer(SetDisk& disk, std::string dir, const std::map<std::string, std::string>& set)
      : disk_(disk), dir_(std::move(dir)), set_(set) {}

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string shown(const std::string& name) const { return path(name); }

  // Makes DIR and the directories on its way that are not there.
  Status make_dir() {
    std::vector<std::string> on_the_way;
    for (size_t slash = dir_.find('/', 1); slash != std::string::npos;
         slash = dir_.find('/', slash + 1))
      on_the_way.push_back(dir_.substr(0, slash));
    on_the_way.push_back(dir_);
    for (const std::string& place : on_the_way) {
      EntryInfo info;
      if (place.ends_with("/")) continue;
      Status made = disk_.look_at(place, &info);
      if (made.ok() && info.kind != EntryInfo::Kind::kMissing) continue;
      if (made.ok()) made = disk_.make_directory(place);
      // Another run at once may have made it just now.
      if (!made.ok() && disk_.look_at(place, &info).ok() &&
          info.kind == EntryInfo::Kind::kDirectory)
        continue;
      if (!made.ok()) {
        take_away_made();
        return Status::failed("cannot create directory " + dir_ + " (" + made.reason() + ")");
      }
      made_.push_back(place);
    }
    std::vector<std::string> names;
    if (!disk_.list_directory(dir_, &names).ok()) {
      take_away_made();
      return Status::failed("cannot enter directory " + dir_);
    }
    return {};
  }

  // DIR for this run alone until it ends, so that no other run at once
  // takes this one's work for what a killed run left. When another run
  // holds it, the directories made for it are that run's now.
  Status hold() {
    Status status;
    bool held_already = false;
    hold_ = disk_.hold_directory(dir_, &status, &held_already);
    if (hold_) return {};
    if (held_already)
      return Status::failed("another norvane-voice is at work in " + dir_ +
                            "; run it again when that one has ended");
    take_away_made();
    return Status::failed("cannot hold " + dir_ + " for this run (" + status.reason() +
                          "); nothing written");
  }

  // DIR's entries could not be told.
  Status cannot_look(const Status& status) const {
    return Status::failed("cannot look in " + dir_ + " (" + status.reason() + "); nothing written");
  }

  // The directories made for DIR, deepest first.
  void take_away_made() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) (void)disk_.remove(*it);
    made_.clear();
  }

  // Takes away what an earlier run stopped in the middle left.
  Status recover() {
    std::map<std::string, LeftOver> left;
    std::vector<std::string> works, marks;
    EntryInfo appvoc;
    Status looked = disk_.look_at(path(kClipDirectory), &appvoc);
    if (looked.ok()) looked = left_by_runs(dir_, EntryInfo::Kind::kDirectory, &works);
    // Only in appvoc itself, not where a link leads.
    if (looked.ok() && appvoc.kind == EntryInfo::Kind::kDirectory)
      looked = left_by_runs(path(kClipDirectory), EntryInfo::Kind::kFile, &marks);
    if (!looked.ok()) return cannot_look(looked);
    for (const std::string& name : works) left[name].work_there = true;
    for (const std::string& name : marks) left[name].swapped = true;
    for (auto& [name, leftover] : left) {
      leftover.work = name;
      const std::string backup = std::string(kResourceName) + ".bak";
      EntryInfo waiting, resource, kept;
      looked = disk_.look_at(path(name + "/" + kResourceName), &waiting);
      if (looked.ok()) looked = disk_.look_at(path(kResourceName), &resource);
      if (looked.ok()) looked = disk_.look_at(path(backup), &kept);
      if (!looked.ok()) return cannot_look(looked);
      leftover.resource_waiting = waiting.kind == EntryInfo::Kind::kFile;
      leftover.backup_is_resource = resource.kind == EntryInfo::Kind::kFile &&
                                    kept.kind == EntryInfo::Kind::kFile &&
                                    disk_.same_file(path(kResourceName), path(backup));
      for (const Step& step : plan_recovery(leftover)) {
        const Status done = carry_out(step);
        if (!done.ok())
          return Status::failed("cannot finish the set that an earlier run left in " + dir_ + " (" +
                                done.reason() + "); nothing written");
      }
    }
    return {};
  }

  // The entries of `directory` that a run made as `made_as`: its work
  // directory, a directory in DIR, or its mark, a file in appvoc. An entry
  // of any other name or kind is the user's.
  Status left_by_runs(const std::string& directory, EntryInfo::Kind made_as,
                      std::vector<std::string>* left) {
    std::vector<std::string> names;
    Status status = disk_.list_directory(directory, &names);
    for (auto it = names.begin(); status.ok() && it != names.end(); ++it) {
      EntryInfo info;
      if (is_work_name(*it) && (status = disk_.look_at(directory + "/" + *it, &info)).ok() &&
          info.kind == made_as)
        left->push_back(*it);
    }
    return status;
  }

  // What stands in DIR of the set; a file that cannot be read counts as
  // none the kit wrote.
  Status look(FoundDirectory* found) {
    auto look_at = [&](const std::string& name, std::string* bytes) {
      FoundEntry& entry = found->entries[name];
      const Status looked = disk_.look_at(path(name), &entry.info);
      if (looked.ok() && entry.info.kind == EntryInfo::Kind::kFile &&
          disk_.read_file(path(name), kLongestSetFile, bytes).ok())
        entry.sum = sha256_hex(*bytes);
      return looked;
    };
    Status status = disk_.look_at(path(kClipDirectory), &found->appvoc);
    std::string bytes;
    for (auto it = set_.begin(); status.ok() && it != set_.end(); ++it)
      if ((status = look_at(it->first, &bytes)).ok()) status = look_at(it->first + ".bak", &bytes);
    std::string manifest;
    if (status.ok()) status = look_at(kManifestName, &manifest);
    if (!status.ok()) return cannot_look(status);
    found->recorded = read_manifest(manifest);
    if (found->appvoc.kind != EntryInfo::Kind::kDirectory) return {};
    std::vector<std::string> names;
    if (!(status = disk_.list_directory(path(kClipDirectory), &names)).ok())
      return cannot_look(status);
    for (const std::string& entry : names) {
      const std::string name = std::string(kClipDirectory) + "/" + entry;
      // A clip's backup is the user's to keep, and goes into the new set.
      if (set_.count(name) || name == kManifestName) continue;
      if (!(status = disk_.look_at(path(name), &found->own[name])).ok()) return cannot_look(status);
    }
    return {};
  }

  // A name for the work directory that nothing in DIR has.
  Status work_name(std::string* name) const {
    std::vector<std::string> names;
    if (Status listed = disk_.list_directory(dir_, &names); !listed.ok())
      return cannot_look(listed);
    const std::set<std::string> taken(names.begin(), names.end());
    unsigned n = static_cast<unsigned>(::getpid());
    while (taken.count(*name = kWorkPrefix + std::to_string(n))) ++n;
    return {};
  }

  Status install(const Plan& plan, const std::string& work) {
    bool swapped = false;
    bool made_backup = false;
    for (size_t i = 0; i < plan.steps.size(); ++i) {
      const Step& step = plan.steps[i];
      // Once the clips are swapped in, the resource follows them whatever
      // comes.
      if (ending_signal() && !swapped) {
        roll_back(work, made_backup);
        end_by_signal();
      }
      // Before a file's or appvoc's bits change, which may forbid opening
      // the files again, before a directory is made durable, and before
      // anything is replaced.
      if (step.kind == Step::Kind::kSetMode || step.kind == Step::Kind::kMakeDurable ||
          i == plan.first_replacing) {
        if (const Status durable = make_durable(); !durable.ok()) {
          roll_back(work, made_backup);
          return Status::failed("cannot write in " + dir_ + " (" + durable.reason() +
                                "); nothing written");
        }
      }
      const Status done = carry_out(step);
      if (!done.ok()) {
        if (step.kind == Step::Kind::kRemoveTree || step.kind == Step::Kind::kRemove) continue;
        if (swapped && step.kind == Step::Kind::kMakeDurable)
          return Status::failed("the new set is in place in " + dir_ +
                                ", but the disk did not confirm it (" + done.reason() + ")");
        if (swapped)
          return Status::failed("cannot write " + shown(kResourceName) + " (" + done.reason() +
                                "); run norvane-voice again to finish the set");
        roll_back(work, made_backup);
        return Status::failed(failure_text(step, done));
      }
      if (i >= plan.first_replacing && step.kind == Step::Kind::kLink) made_backup = true;
      if (i >= plan.first_replacing &&
          (step.kind == Step::Kind::kExchange || step.kind == Step::Kind::kRename))
        swapped = true;
    }
    if (ending_signal()) end_by_signal();
    return {};
  }

 private:
  void roll_back(const std::string& work, bool made_backup) {
    if (made_backup) (void)disk_.remove(path(std::string(kResourceName) + ".bak"));
    (void)remove_tree(path(work));
    take_away_made();
  }

  std::string failure_text(const Step& step, const Status& status) const {
    const std::string why = " (" + status.reason() + ")";
    const std::string name = step.source;
    switch (step.kind) {
      case Step::Kind::kWrite:
        if (damaged_)
          return "the new " + name.substr(name.rfind('/') + 1) + " is damaged" + why +
                 "; is the disk full? Nothing written";
        if (name == kResourceName)
          return "cannot write VOC.RSC in " + dir_ + why + "; nothing written";
        return "cannot write in " + dir_ + why + "; nothing written";
      case Step::Kind::kLink:
        if (step.path.ends_with(".bak"))
          return "cannot keep " + shown(name) + " as " + name.substr(name.rfind('/') + 1) + ".bak" +
                 why + "; nothing written";
        return "cannot keep " + shown(name) + " in the new set" + why + "; nothing written";
      case Step::Kind::kExchange:
        return "cannot put the new clips in place of " + shown(kClipDirectory) + why +
               "; nothing written";
      case Step::Kind::kRename:
        return "cannot create " + shown(kClipDirectory) + why + "; nothing written";
      default: return "cannot write in " + dir_ + why + "; nothing written";
    }
  }

  Status write(const std::string& target, const std::string& bytes, bool clip) {
    damaged_ = false;
    Status status;
    std::unique_ptr<WritableFile> file = disk_.create_file(target, &status);
    if (!file) return status;
    if (!(status = file->append(bytes)).ok()) return status;
    // On the disk before the set is swapped in: see make_durable.
    if (!(status = file->close_unsynced()).ok()) return status;
    unsynced_.push_back(target);
    // Read back: only a whole clip goes in.
    std::string back;
    if (!(status = disk_.read_file(target, kLongestSetFile, &back)).ok()) return status;
    damaged_ = true;
    if (clip && !(status = check_clip(back)).ok()) return status;
    if (back != bytes) return Status::failed("it reads back other than written");
    damaged_ = false;
    return Status();
  }

  // Every file of the new set on the disk, waited for together once all
  // are written rather than one by one: the set is swapped in whole or not
  // at all, so none of them is needed there sooner.
  Status make_durable() {
    for (const std::string& target : unsynced_)
      if (const Status status = disk_.make_durable(target); !status.ok()) return status;
    unsynced_.clear();
    return Status();
  }

  Status remove_tree(const std::string& target) {
    EntryInfo info;
    Status status = disk_.look_at(target, &info);
    if (!status.ok()) return status;
    if (info.kind == EntryInfo::Kind::kDirectory) {
      // The kit's own work directory, which may have taken a read-only
      // appvoc's bits.
      if (info.owned && (info.mode & 0700) != 0700) (void)disk_.set_mode(target, 0700);
      std::vector<std::string> names;
      if (!(status = disk_.list_directory(target, &names)).ok()) return status;
      for (const std::string& name : names)
        if (!(status = remove_tree(target + "/" + name)).ok()) return status;
    }
    return info.kind == EntryInfo::Kind::kMissing ? Status() : disk_.remove(target);
  }

  Status carry_out(const Step& step) {
    switch (step.kind) {
      case Step::Kind::kMakeDirectory: return disk_.make_directory(path(step.path));
      case Step::Kind::kWrite:
        if (step.source.empty()) return write(path(step.path), manifest_of(set_), false);
        if (step.source == "mark") return write(path(step.path), "", false);
        return write(path(step.path), set_.at(step.source), step.source != kResourceName);
      case Step::Kind::kSetMode: return disk_.set_mode(path(step.path), step.mode);
      case Step::Kind::kLink: return disk_.link(path(step.source), path(step.path));
      case Step::Kind::kExchange: return disk_.exchange(path(step.source), path(step.path));
      case Step::Kind::kRename: return disk_.rename(path(step.source), path(step.path));
      case Step::Kind::kRemove: return disk_.remove(path(step.path));
      case Step::Kind::kRemoveTree: return remove_tree(path(step.path));
      case Step::Kind::kMakeDurable:
        return disk_.make_durable(step.path.empty() ? dir_ : path(step.path));
    }
    return Status();
  }

  SetDisk& disk_;
  std::string dir_;
  const std::map<std::string, std::string>& set_;
  std::vector<std::string> made_;
  std::unique_ptr<DirectoryHold> hold_;
  bool damaged_ = false;
  // The files written since the set was last made durable.
  std::vector<std::string> unsynced_;
};

std::string refusal_text(const Refusal& refusal, const std::string& dir) {
  const std::string path = dir + "/" + refusal.name;
  switch (refusal.why) {
    case Refusal::Why::kLink:
      return path +
             " is a symbolic link, which norvane-voice does not write through; nothing "
             "written";
    case Refusal::Why::kNotFile: return path + " is not a regular file; nothing written";
    case Refusal::Why::kNotDirectory: return path + " is not a directory; nothing written";
    case Refusal::Why::kNotOurs: return path + " is not as norvane-voice left it";
    case Refusal::Why::kBackupThere:
      return path + " already exists; move it away to keep " + path.substr(0, path.size() - 4) +
             "; nothing written";
    case Refusal::Why::kOwnDirectory:
      return path + " is a directory of your own; move it out of " + dir +
             "/appvoc; nothing written";
  }
  return path;
}

// The whole run; what it writes to standard output it writes to `console`.
RunEnd voice_run(const std::vector<std::string>& arguments, const OpenSpeaker& open_speaker,
                 SetDisk& disk, Console& console) {
  const CommandLine line = read_command_line(arguments);
  if (!line.problem.ok()) return usage_end(line.problem.reason());
  if (!line.options) {
    console.write(line.out);
    return {};
  }
  const Options& options = *line.options;
  if (options.list) {
    console.write(clip_listing());
    return {};
  }

  // espeak-ng speaks an mbrola voice by running the mbrola program, and
  // the kit runs none.
  if (options.voice.starts_with("mb-") || options.voice.starts_with("mb/"))
    return failed_end(
        1,
        Status::failed(options.voice + " is an mbrola voice, which needs the mbrola program that "
                                       "norvane-voice does not run; choose an espeak-ng voice such "
                                       "as en-us; nothing written"));
  SpeakerProblem problem = SpeakerProblem::kNone;
  Status why;
  std::unique_ptr<Speaker> speaker = open_speaker(options.voice, options.rate, &problem, &why);
  if (!speaker) {
    if (problem == SpeakerProblem::kNoVoice)
      return failed_end(
          1, Status::failed("espeak-ng has no voice " + options.voice + "; nothing written"));
    return failed_end(2, Status::failed("espeak-ng cannot start (" + why.reason() +
                                        "); is the Debian package espeak-ng-data installed? "
                                        "Nothing written"));
  }
  std::map<std::string, std::string> set;
  if (Status made = make_set(*speaker, options, &set); !made.ok()) return failed_end(1, made);

  Installer installer(disk, options.dir, set);
  if (Status made = installer.make_dir(); !made.ok()) return failed_end(1, made);
  if (Status held = installer.hold(); !held.ok()) return failed_end(1, held);
  // Every failure from here until the set goes in takes away the
  // directories made for DIR.
  FoundDirectory found;
  std::string work;
  Status looked = installer.recover();
  if (looked.ok()) looked = installer.look(&found);
  if (looked.ok()) looked = installer.work_name(&work);
  if (!looked.ok()) {
    installer.take_away_made();
    return failed_end(1, looked);
  }
  NewSet sums;
  for (const auto& [name, bytes] : set) sums[name] = sha256_hex(bytes);
  const Plan plan = plan_install(found, sums, work, options.force);
  if (!plan.refusals.empty()) {
    installer.take_away_made();
    std::string refused;
    for (const Refusal& refusal : plan.refusals)
      refused += refusal_text(refusal, options.dir) + "\n";
    if (plan.refusals.front().why == Refusal::Why::kNotOurs)
      refused += "nothing written; --force replaces these files, keeping each as NAME.bak\n";
    refused.pop_back();
    return failed_end(1, Status::failed(refused));
  }
  if (Status installed = installer.install(plan, work); !installed.ok())
    return failed_end(1, installed);
  console.write("Wrote " + installer.shown(kResourceName) + " and " +
                std::to_string(kClips.size()) + " voice clips in " +
                installer.shown(kClipDirectory) + ".\n");
  RunEnd end;
  end.written = "; the new set is in place in " + options.dir;
  return end;
}

}  // namespace

int run_voice(const std::vector<std::string>& arguments, const OpenSpeaker& open_speaker,
              SetDisk& disk, Console& console) {
  const RunEnd end = voice_run(arguments, open_speaker, disk, console);
  console.flush();
  const SaidEnd said = said_end(kProgram, end, console.output_failure());
  if (!said.error.empty()) console.write_error(said.error);
  console.flush();
  return said.exit_status;
}

}  // namespace norvane
