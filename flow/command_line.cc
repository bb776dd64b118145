#include "flow/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

const char kUsage[] =
    "Usage: norvane [--help | --version]\n"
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
    "From a terminal, a yes/no question takes one key without Enter, and any\n"
    "other answer is a word ended by Enter. From a script or a pipe, each\n"
    "answer is a line of its own, a yes/no answer the first character of its\n"
    "line:\n"
    "  printf 'ord\\nn\\n' | norvane\n"
    "\n"
    "Exit status: 0 when the adventure was written, 1 when the run stopped\n"
    "or standard output could not take its text, 2 for an argument it does\n"
    "not know. A file that cannot be read or written is named on the console,\n"
    "and the system's reason follows on standard error.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the name and version and exit\n";

}  // namespace

CommandLineAnswer answer_command_line(std::span<const char* const> arguments) {
  CommandLineAnswer answer;
  if (arguments.empty()) {
    answer.run_session = true;
    return answer;
  }
  // The first argument that is not known decides, wherever it stands.
  bool help = false;
  for (std::string_view argument : arguments) {
    if (argument == "--help") {
      help = true;
    } else if (argument != "--version") {
      answer.exit_status = 2;
      answer.error = "norvane: unrecognized argument '" + std::string(argument) +
                     "'\nTry 'norvane --help'.\n";
      return answer;
    }
  }
  answer.out = help ? kUsage : "norvane " NORVANE_VERSION "\n";
  return answer;
}

std::optional<int> handle_command_line(int argc, const char* const* argv) {
  std::span<const char* const> arguments(argv, static_cast<size_t>(argc));
  CommandLineAnswer answer =
      answer_command_line(arguments.empty() ? arguments : arguments.subspan(1));
  if (answer.run_session) return std::nullopt;
  errno = 0;
  std::fputs(answer.out.c_str(), stdout);
  std::fputs(answer.error.c_str(), stderr);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return answer.exit_status;
  std::fprintf(stderr, "norvane: standard output: %s\n",
               errno != 0 ? std::strerror(errno) : "output lost");
  return 1;
}
