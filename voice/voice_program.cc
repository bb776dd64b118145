/*
 * Takes norvane-voice from its arguments to its exit status. The command line becomes options, a
 * text to show or a usage error; with options, a speaker is opened and the resource and all clips
 * are made in one map in memory. Only then is DIR claimed, earlier runs finished, the contents
 * surveyed, a plan made and the set installed, so a clip that cannot be spoken leaves DIR
 * untouched. Failures come back as Status, are given an exit status in a RunEnd, and run_voice
 * turns that into the text for standard error.
 */
#include "voice/voice_program.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "generator/speech_resource.h"
#include "platform/ending_signal.h"
#include "text/run_end.h"
#include "text/text_format.h"
#include "voice/clip_check.h"
#include "voice/clip_list.h"
#include "voice/clip_sound.h"
#include "voice/dir_claim.h"
#include "voice/install_plan.h"
#include "voice/set_files.h"
#include "voice/set_install.h"
#include "voice/set_survey.h"
#include "voice/sha256.h"
#include "voice/stopped_runs.h"
#include "voice/voc_file.h"

namespace norvane {

namespace {

constexpr char kProgram[] = "norvane-voice";

// The speaking rate espeak-ng takes, in words per minute.
constexpr int kMinRate = 80;
// Both bounds are written out again in kUsage and in the range error, so a change here must be
// made there too.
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

// The default voice and rate also stand in kUsage, and the rate once more as the starting text in
// read_command_line.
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
  // Set only for an install or a listing. When it is empty, either `problem` has failed or `out`
  // holds the text; voice_run tests `problem` first.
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
  // Unknown options are collected instead of thrown, so that they can be reported below in the
  // program's own words.
  app.allow_extras();
  // From the first directory on, everything counts as a positional: in `DIR -f` the -f is a second
  // directory, which ends in "one directory only".
  app.positionals_at_end();
  bool help = false, version = false;
  Options options;
  // Kept as text so that the digit check below, and not CLI11's number conversion, decides what a
  // rate may look like.
  std::string rate = "175";
  std::vector<std::string> dirs;
  // The options belong to `app`; the array only lets the loop below recognise a flag by its name.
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
  // Without a "--" both ends are equal and nothing is taken; stepping past the end is avoided that
  // way. `-f -- -x` leaves "-x" here, a directory.
  std::vector<std::string> after(
      end_of_options == arguments.end() ? end_of_options : end_of_options + 1, arguments.end());
  // CLI11 would take the next argument for an empty value after "=".
  for (auto it = arguments.begin(); it != end_of_options; ++it) {
    if (*it == "--voice=") return usage_error("the voice is empty");
    if (*it == "--rate=") return usage_error("the rate must be a whole number of words per minute");
    // A flag given a value is no option of the program's.
    const std::string name = it->substr(0, it->find('='));
    // The two differ only when there was a "=": `--list=yes` gives `--list` and is refused, while
    // `--voice=en-us` gives a name that is no flag and goes on to CLI11.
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
  // Joined before the count below, so `a -- b` is two directories and refused.
  dirs.insert(dirs.end(), after.begin(), after.end());
  CommandLine line;
  // Comes ahead of the checks on DIR, voice and rate, so `--help` works without a directory. Help
  // wins when both are given.
  if (help || version) {
    line.out = help ? kUsage : std::string(kProgram) + " " NORVANE_VERSION "\n";
    return line;
  }
  // Voice and rate are still checked after this, so `--list -r 10` is a usage error although a
  // listing uses neither.
  if (options.list) {
    if (!dirs.empty()) return usage_error("--list takes no directory");
  } else {
    if (dirs.empty()) return usage_error("no directory given");
    if (dirs.size() > 1) return usage_error("one directory only");
    options.dir = dirs.front();
  }
  // Catches an empty value given as an argument of its own; the "=" form was refused before
  // parsing.
  if (options.voice.empty()) return usage_error("the voice is empty");
  if (rate.empty() || rate.find_first_not_of("0123456789") != std::string::npos)
    return usage_error("the rate must be a whole number of words per minute");
  // Past nine digits the number is out of range whatever it is.
  const size_t digits = rate.size() - std::min(rate.find_first_not_of('0'), rate.size());
  // Leading zeros do not count: "000175" has three digits and gives 175. Nine digits fit an int,
  // so stoi cannot overflow; a longer number becomes 0, which the range check refuses. All zeros
  // count as no digits and are refused there too.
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
    // Asked before each clip. Nothing of the set is on the disk yet, so the run can end here with
    // nothing to undo in DIR.
    if (ending_signal()) end_by_signal();
    Sound sound;
    // The speaker gets the result of spoken_words, while the messages below quote the clip's words
    // as listed.
    const Status spoken = speaker.speak(spoken_words(clip.words), &sound);
    if (!spoken.ok())
      return Status::failed("espeak-ng could not speak " + quoted(clip.words) + " with voice " +
                            options.voice + "; nothing written");
    const ClipSamples samples = clip_samples(sound);
    // Any problem ends the whole set: a set with a clip missing is never handed on to be
    // installed.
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

std::string refusal_text(const Refusal& refusal, const std::string& dir) {
  const std::string path = dir + "/" + refusal.name;
  switch (refusal.why) {
    case Refusal::Why::kLink:
      return path +
             " is a symbolic link, which norvane-voice does not write through; nothing "
             "written";
    case Refusal::Why::kNotFile: return path + " is not a regular file; nothing written";
    case Refusal::Why::kNotDirectory: return path + " is not a directory; nothing written";
    // Has no "nothing written" of its own, because refused() adds that once below all the lines,
    // together with the hint at --force.
    case Refusal::Why::kNotOurs: return path + " is not as norvane-voice left it";
    case Refusal::Why::kBackupThere:
      // Cuts the four characters of ".bak": for VOC.RSC.bak the user is told to keep VOC.RSC.
      return path + " already exists; move it away to keep " + path.substr(0, path.size() - 4) +
             "; nothing written";
    case Refusal::Why::kOwnDirectory:
      return path + " is a directory of your own; move it out of " + dir +
             "/appvoc; nothing written";
  }
  return path;
}

// What stays behind after the swap, for standard error.
std::string left_behind_text(const LeftBehind& left) {
  if (left.what == LeftBehind::What::kOldSet)
    return "the old set is left in " + left.path + " (" + left.reason +
           "); the next run removes it";
  return left.path + ", a mark of this run, is left (" + left.reason + "); the next run removes it";
}

// The refusals of a plan, a line each.
Status refused(const Plan& plan, const std::string& dir) {
  // The plan must hold at least one refusal, as both front() and pop_back() rely on it;
  // put_in_place calls this only then.
  std::string text;
  for (const Refusal& refusal : plan.refusals) text += refusal_text(refusal, dir) + "\n";
  // The first refusal alone decides whether the --force line is added.
  if (plan.refusals.front().why == Refusal::Why::kNotOurs)
    text += "nothing written; --force replaces these files, keeping each as NAME.bak\n";
  // Drops the last newline, which either branch leaves at the end.
  text.pop_back();
  return Status::failed(text);
}

// The set made in memory put into DIR: DIR claimed, what stopped runs
// left finished, what stands there looked at, the plan made and carried
// out. Every failure until the set goes in takes away the directories
// made for DIR.
RunEnd put_in_place(SetDisk& disk, const Options& options,
                    const std::map<std::string, std::string>& set) {
  // The claim is made and held before anything in DIR is looked at, and it lives until this
  // function returns, so it spans recovery, survey and installation.
  DirClaim claim(disk, options.dir);
  if (Status made = claim.make(); !made.ok()) return failed_end(1, made);
  if (Status held = claim.hold(); !held.ok()) return failed_end(1, held);
  SetFiles files(disk, options.dir, set);
  FoundDirectory found;
  std::string work;
  // The order counts: finishing a stopped run can move VOC.RSC or take away a backup, so the
  // survey must come after it to see DIR as the plan will find it. Each step runs only if the one
  // before it succeeded.
  Status looked = finish_stopped_runs(files);
  if (looked.ok()) looked = survey_set(files, &found);
  if (looked.ok()) looked = choose_work_name(files, &work);
  if (!looked.ok()) {
    claim.take_away_made();
    return failed_end(1, looked);
  }
  NewSet sums;
  // The plan is given a checksum for each name, not the bytes; the bytes reach the installation
  // through `files`.
  for (const auto& [name, bytes] : set) sums[name] = sha256_hex(bytes);
  const Plan plan = plan_install(found, sums, work, options.force);
  if (!plan.refusals.empty()) {
    // Nothing of the new set has been written yet, so only directories made for DIR have to go.
    claim.take_away_made();
    return failed_end(1, refused(plan, options.dir));
  }
  std::vector<LeftBehind> left;
  // The claim is handed over with the plan, and this function takes nothing away itself from here
  // on.
  if (Status installed = install_set(files, claim, plan, work, &left); !installed.ok())
    return failed_end(1, installed);
  RunEnd end;
  end.written = "; the new set is in place in " + options.dir;
  // Leftovers become notes and `problem` stays unset: the set is in place, so they do not turn the
  // run into a failure.
  for (const LeftBehind& behind : left) end.notes.push_back(left_behind_text(behind));
  return end;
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
  // Answered before a speaker is opened, so a listing does not need espeak-ng to start.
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
  // Filled in by open_speaker when it returns no speaker. A voice that does not exist ends with
  // status 1, any other problem with 2 and the reason from `why`.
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
  // The set is complete in memory before put_in_place first touches DIR.
  if (Status made = make_set(*speaker, options, &set); !made.ok()) return failed_end(1, made);

  RunEnd end = put_in_place(disk, options, set);
  // Said only when the set went in; the end is returned either way, with any notes it carries.
  if (end.problem.ok())
    console.write("Wrote " + options.dir + "/" + kResourceName + " and " +
                  std::to_string(kClips.size()) + " voice clips in " + options.dir + "/" +
                  kClipDirectory + ".\n");
  return end;
}

}  // namespace

int run_voice(const std::vector<std::string>& arguments, const OpenSpeaker& open_speaker,
              SetDisk& disk, Console& console) {
  const RunEnd end = voice_run(arguments, open_speaker, disk, console);
  // Flushed before output_failure is asked, because text still in a buffer has not yet had the
  // chance to fail. said_end can then count a lost "Wrote ..." line in the exit status.
  console.flush();
  const SaidEnd said = said_end(kProgram, end, console.output_failure());
  if (!said.error.empty()) console.write_error(said.error);
  // The error text was written after the first flush and needs one of its own.
  console.flush();
  return said.exit_status;
}

}  // namespace norvane
