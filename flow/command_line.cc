/*
 * Turns the command line into one CommandLineAnswer and prints the answers that end the program.
 * Arguments go through a CLI11 parser first, then help and version are answered, then NAME and the
 * practice are checked, so a parse error outranks a request for help. A refusal at any stage
 * carries status 2 and error text, while a session gets the answers that were given and asks for
 * the rest. Nothing is printed until show_answer receives the result.
 */
#include "flow/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "text/command_line_problem.h"
#include "text/usage_error.h"

namespace norvane {

namespace {

// The limits, practice words and exit statuses told here are kept by the code below, so a change
// there needs one here too. The backslashes in the printf example are doubled so that the reader
// sees \n.
const char kUsage[] =
    "Usage: norvane [--speech | --no-speech] [--practice standard|document] [NAME]\n"
    "       norvane --help | --version\n"
    "\n"
    "Writes the source text of a flight simulator adventure, in which an air\n"
    "traffic controller guides the pilot in to one airport, from a description\n"
    "of that airport.\n"
    "\n"
    "Run it in the directory that holds the description. It asks for a base\n"
    "name NAME of at most 8 characters, reads the description NAME.app (and\n"
    "offers to create it in a dialogue when there is none), and writes the\n"
    "adventure NAME.aaf. With digitized speech it copies VOC.RSC from the\n"
    "current directory to the head of the adventure, which plays voice clips\n"
    "from the directory appvoc.\n"
    "\n"
    "NAME answers the name question, and --speech or --no-speech the speech\n"
    "question, as if typed: each question is still shown, followed by its\n"
    "answer. With both, and a description NAME.app that exists, the run asks\n"
    "nothing:\n"
    "  norvane --no-speech ord\n"
    "\n"
    "From a terminal, a yes/no question takes one key without Enter, and any\n"
    "other answer is a word ended by Enter. From a script or a pipe, each\n"
    "answer is a line of its own, a yes/no answer the first character of its\n"
    "line:\n"
    "  printf 'ord\\nn\\n' | norvane\n"
    "\n"
    "Exit status: 0 when the adventure was written, 1 when the run stopped\n"
    "or standard output could not take its text, 2 for an argument it does\n"
    "not know or a NAME that is not one word of 1 to 8 characters. A file\n"
    "that cannot be read or written is named on the console, and the\n"
    "system's reason follows on standard error.\n"
    "\n"
    "  NAME         the base name: answers the name question (NAME.app, the\n"
    "               description's file name, names it too)\n"
    "  --speech     answers yes to the speech question\n"
    "  --no-speech  answers no to the speech question\n"
    "  --practice standard\n"
    "               the controller follows today's standard practice: vectors\n"
    "               from the runway's true heading meeting the final at 30\n"
    "               degrees 11 NM out, \"maintain N until established on the\n"
    "               localizer, cleared ILS runway R approach\", both altitude\n"
    "               assignments before the final, the landing clearance once\n"
    "               established (see norvane(1))\n"
    "  --practice document\n"
    "               the historic practice, as earlier versions wrote it (the\n"
    "               default)\n"
    "  --help       show this help and exit\n"
    "  --version    show the name and version and exit\n";

// run_session keeps its default of false, so a refusal never starts a session.
CommandLineAnswer refusal(const std::string& what) {
  CommandLineAnswer answer;
  answer.exit_status = 2;
  answer.error = usage_error_lines("norvane", what) + "\n";
  return answer;
}

// A name from the command line must be what a typed word can be.
bool is_base_name(const std::string& name) {
  // The cast matters because std::isspace is undefined for a negative char, which a byte above 127
  // can be.
  return !name.empty() && name.size() <= kMaxBaseNameLength &&
         std::none_of(name.begin(), name.end(),
                      [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// A NAME given as the description's file name, as a shell completes it,
// stands for its base name: kord.app is kord. The prompt takes its answer
// as typed.
std::string base_name(const std::string& name) {
  constexpr std::string_view kExtension = ".app";
  // The size must exceed the extension's, so ".app" alone stays whole instead of becoming an empty
  // name. The match is case-sensitive and takes off one extension: ORD.APP stays as it is, and
  // kord.app.app becomes kord.app.
  if (name.size() > kExtension.size() && name.ends_with(kExtension))
    return name.substr(0, name.size() - kExtension.size());
  return name;
}

}  // namespace

CommandLineAnswer answer_command_line(std::span<const char* const> arguments) {
  CommandLineAnswer answer;
  // Without arguments the session runs at once, without building a parser.
  if (arguments.empty()) {
    answer.run_session = true;
    return answer;
  }
  CLI::App app{"", "norvane"};
  // With the built-in flag left in, --help would end parsing with an exception derived from
  // ParseError and come out as a refusal. Removing it also makes -h an unknown argument.
  app.set_help_flag();  // the help text is the program's own
  bool help = false, version = false, speech = false, no_speech = false;
  // An optional tells an argument that was not given from an empty one: no NAME leaves the
  // question to the session, while an empty NAME is refused.
  std::optional<std::string> name, practice;
  app.add_option("NAME", name);
  // A flag here takes no value, so --help=yes is a parse error.
  app.add_flag("--help", help)->disable_flag_override();
  app.add_flag("--version", version)->disable_flag_override();
  CLI::Option* speech_flag = app.add_flag("--speech", speech)->disable_flag_override();
  CLI::Option* no_speech_flag = app.add_flag("--no-speech", no_speech)->disable_flag_override();
  // After a successful parse at most one of the two speech flags is true.
  speech_flag->excludes(no_speech_flag);
  app.add_option("--practice", practice);
  // Kept whole and in the order typed for the error message, since parsing works on the reversed
  // copy and may consume it.
  const std::vector<std::string> typed(arguments.begin(), arguments.end());
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(typed.rbegin(), typed.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return refusal(command_line_problem(app, e, typed));
  }

  // Help wins over version, and both return before NAME and --practice are checked, so a NAME that
  // is too long does not stop them.
  if (help || version) {
    answer.out = help ? kUsage : "norvane " NORVANE_VERSION "\n";
    return answer;
  }
  // The extension comes off before the length is measured: abcdefgh.app has 12 characters but
  // passes as abcdefgh. The message quotes the name as typed.
  if (name && !is_base_name(base_name(*name)))
    return refusal("NAME must be one word of 1 to 8 characters, not '" + *name + "'");
  const std::optional<Practice> practiced = practice ? practice_named(*practice) : std::nullopt;
  if (practice && !practiced)
    return refusal("--practice must be standard or document, not '" + *practice + "'");
  answer.run_session = true;
  if (name) answer.given.base_name = base_name(*name);
  if (practiced) answer.given.practice = *practiced;
  // With neither flag the speech answer stays unset and the question remains open. With
  // --no-speech, speech is still false, which is the answer wanted.
  if (speech || no_speech) answer.given.speech = speech;
  return answer;
}

CommandLineAnswer answer_command_line(int argc, const char* const* argv) {
  // argv[0] is dropped, but argc may be 0, and subspan(1) of an empty span is undefined.
  std::span<const char* const> arguments(argv, static_cast<size_t>(argc));
  return answer_command_line(arguments.empty() ? arguments : arguments.subspan(1));
}

int show_answer(Console& console, const CommandLineAnswer& answer) {
  console.write(answer.out);
  for (std::string_view error = answer.error; !error.empty();) {
    // A last line without a newline makes find return npos, which is cut to the remaining size.
    // The same bound below keeps remove_prefix from passing the end.
    const size_t end = std::min(error.find('\n'), error.size());
    console.write_error(error.substr(0, end));
    error.remove_prefix(std::min(end + 1, error.size()));
  }
  // Flushing comes before the failure check so that a loss that shows only when the text is
  // flushed still counts.
  console.flush();
  const Status lost = console.output_failure();
  if (lost.ok()) return answer.exit_status;
  console.write_error("norvane: standard output: " + lost.reason());
  return 1;
}

}  // namespace norvane
