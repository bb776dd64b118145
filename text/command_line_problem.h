// What a program says of a command line that its option parser refused,
// in the program's own words: the parser's texts never reach a user. Each
// program says the problem in the shared form of usage_error_lines.
#ifndef NORVANE_TEXT_COMMAND_LINE_PROBLEM_H_
#define NORVANE_TEXT_COMMAND_LINE_PROBLEM_H_

#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Error;
}  // namespace CLI

namespace norvane {

// The problem with `arguments` (as typed, after the program's name) that
// `app` refused with `error`: the first option that `app` does not know
// ("unknown option --bogus") before anything else, then a flag given a
// value, an option without its value, an argument too many, two options
// that exclude each other. `missing` is said when an argument that must
// be given is not.
std::string command_line_problem(const CLI::App& app, const CLI::Error& error,
                                 const std::vector<std::string>& arguments,
                                 std::string_view missing = "an argument is missing");

}  // namespace norvane

#endif  // NORVANE_TEXT_COMMAND_LINE_PROBLEM_H_
