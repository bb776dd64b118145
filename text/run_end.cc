/*
 * Builds the text for standard error by precedence: a usage problem, then any other problem, then
 * lost output. Notes go in front whichever of them applies.
 */
#include "text/run_end.h"

#include <algorithm>

#include "text/usage_error.h"

namespace norvane {

namespace {

SaidEnd end_alone(std::string_view program, const RunEnd& end, const Status& output) {
  const std::string name(program);
  if (end.usage) return {end.exit_status, usage_error_lines(program, end.problem.reason())};
  if (!end.problem.ok()) {
    const std::string& reason = end.problem.reason();
    std::string error;
    // For "a\nb" the starts are 0 and 2, and 4 ends the loop; an empty reason still gives one
    // line.
    for (size_t at = 0; at <= reason.size();) {
      const size_t line_end = std::min(reason.find('\n', at), reason.size());
      error += (at == 0 ? "" : "\n") + name + ": " + reason.substr(at, line_end - at);
      at = line_end + 1;
    }
    return {end.exit_status, error};
  }
  if (!output.ok()) return {1, name + ": standard output: " + output.reason() + end.written};
  return {end.exit_status, ""};
}

}  // namespace

SaidEnd said_end(std::string_view program, const RunEnd& end, const Status& output) {
  SaidEnd said = end_alone(program, end, output);
  std::string notes;
  for (const std::string& note : end.notes) notes += std::string(program) + ": " + note + "\n";
  // With no error after them, the notes themselves must not end in a line feed.
  if (said.error.empty() && !notes.empty()) notes.pop_back();
  said.error.insert(0, notes);
  return said;
}

}  // namespace norvane
