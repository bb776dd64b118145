#include "text/command_line_problem.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace norvane {

namespace {

bool is_option(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

// A flag takes no value of its own.
bool is_flag(const CLI::Option& option) { return option.get_expected_max() == 0; }

// The first problem with an option as typed: one that `app` does not know,
// or a flag that may not be given a value and is; "" when there is none.
// A value given after its option is not read as an option.
std::string option_problem(const CLI::App& app, const std::vector<std::string>& arguments) {
  for (size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    if (argument == "--") break;
    if (!is_option(argument)) continue;
    if (argument.starts_with("--")) {
      const std::string name = argument.substr(0, argument.find('='));
      const CLI::Option* option = app.get_option_no_throw(name);
      if (option == nullptr) return "unknown option " + argument;
      if (is_flag(*option) && name != argument && option->get_disable_flag_override())
        return "option " + name + " takes no value";
      if (!is_flag(*option) && name == argument) ++at;
      continue;
    }
    // A group of short options, the last of which may take a value.
    for (size_t letter = 1; letter < argument.size(); ++letter) {
      const CLI::Option* option = app.get_option_no_throw(std::string("-") + argument[letter]);
      if (option == nullptr) return "unknown option " + argument;
      if (is_flag(*option)) continue;
      if (letter + 1 == argument.size()) ++at;
      break;
    }
  }
  return "";
}

// The last option typed before the arguments end, as typed; a short one in
// a group is named by its own letter ("-fr" is -r).
std::string last_option(const std::vector<std::string>& arguments) {
  std::string last;
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (is_option(argument)) last = argument;
  }
  if (last.starts_with("--") || last.empty()) return last;
  return std::string("-") + last.back();
}

// An argument beyond those the program takes: the first not taken.
std::string unexpected(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining();
  return extras.empty() ? "" : extras.front();
}

}  // namespace

std::string command_line_problem(const CLI::App& app, const CLI::Error& error,
                                 const std::vector<std::string>& arguments,
                                 std::string_view missing) {
  if (std::string problem = option_problem(app, arguments); !problem.empty()) return problem;
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
    return "option " + last_option(arguments) + " needs a value";
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)
    return "unexpected argument " + unexpected(app);
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) return std::string(missing);
  const std::string text = error.what();
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    // The parser names the two options as "A excludes B".
    constexpr std::string_view kExcludes = " excludes ";
    const size_t between = text.find(kExcludes);
    if (between != std::string::npos)
      return text.substr(0, between) + " and " + text.substr(between + kExcludes.size()) +
             " exclude each other; give one of them";
  }
  // The parser names the option whose value it could not take first.
  const size_t name = text.find("--");
  if (name != std::string::npos) {
    const size_t end = std::min(text.find_first_of(" :", name), text.size());
    return "the value given to " + text.substr(name, end - name) + " is not one it takes";
  }
  return "the arguments are not ones it takes";
}

}  // namespace norvane
