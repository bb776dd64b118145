#include "fly/script_flow.h"

#include <map>
#include <string>

#include "text/text_format.h"

namespace norvane {

namespace {

// Where control can go from instruction i; a gosub is taken to come back.
void successors(const Program& p, int32_t i, std::vector<int32_t>& out) {
  const Instruction& in = p.code[static_cast<size_t>(i)];
  out.clear();
  switch (in.op) {
    case Op::kGoto: out.push_back(in.target); break;
    case Op::kIf:
    case Op::kGosub:
      out.push_back(in.target);
      out.push_back(i + 1);
      break;
    case Op::kReturn:
    case Op::kEnd: break;
    default: out.push_back(i + 1); break;
  }
}

// Every instruction that control can reach from the first one.
std::vector<bool> reached_from_start(const Program& p) {
  std::vector<bool> seen(p.code.size() + 1, false);
  std::vector<int32_t> work{0}, next;
  while (!work.empty()) {
    int32_t i = work.back();
    work.pop_back();
    if (seen[static_cast<size_t>(i)]) continue;
    seen[static_cast<size_t>(i)] = true;
    successors(p, i, next);
    for (int32_t n : next) work.push_back(n);
  }
  return seen;
}

// Every instruction from which control can run on to the end marker
// without a return: the end markers and, walking the jumps backwards,
// whatever leads to them. One pass over the program, however many
// subroutines it holds.
std::vector<bool> runs_to_end(const Program& p) {
  const size_t n = p.code.size();
  // The predecessors of each instruction, in one array indexed by `first`.
  std::vector<int32_t> first(n + 2, 0), from;
  std::vector<int32_t> next;
  for (size_t i = 0; i < n; ++i) {
    successors(p, static_cast<int32_t>(i), next);
    for (int32_t s : next) ++first[static_cast<size_t>(s) + 1];
  }
  for (size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
  from.resize(static_cast<size_t>(first[n + 1]));
  std::vector<int32_t> fill(first.begin(), first.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    successors(p, static_cast<int32_t>(i), next);
    for (int32_t s : next)
      from[static_cast<size_t>(fill[static_cast<size_t>(s)]++)] = static_cast<int32_t>(i);
  }
  std::vector<bool> ends(n + 1, false);
  std::vector<int32_t> work;
  for (size_t i = 0; i < n; ++i)
    if (p.code[i].op == Op::kEnd) work.push_back(static_cast<int32_t>(i));
  while (!work.empty()) {
    size_t i = static_cast<size_t>(work.back());
    work.pop_back();
    if (ends[i]) continue;
    ends[i] = true;
    for (int32_t k = first[i]; k < first[i + 1]; ++k) work.push_back(from[static_cast<size_t>(k)]);
  }
  return ends;
}

}  // namespace

std::vector<Diagnostic> flow_warnings(const Program& p) {
  std::vector<Diagnostic> warnings;
  std::vector<bool> reached = reached_from_start(p);
  std::vector<bool> ends = runs_to_end(p);
  std::vector<bool> called(p.code.size() + 1, false);
  for (const Instruction& i : p.code)
    if (i.op == Op::kGosub && reached[static_cast<size_t>(i.target)])
      called[static_cast<size_t>(i.target)] = true;
  // The name each label was first written with, by its key.
  std::map<std::string, std::string> written;
  for (const std::string& name : p.section_names) written.emplace(lower_case(name), name);
  for (const auto& [name, index] : p.labels) {
    int32_t line = p.label_lines.at(name);
    const std::string& shown = written.at(name);
    const size_t at = static_cast<size_t>(index);
    if (!reached[at])
      warnings.push_back({line, printf_text("label %s is never reached", shown.c_str())});
    else if (called[at] && ends[at])
      warnings.push_back(
          {line, printf_text("subroutine %s can end without return", shown.c_str())});
  }
  return warnings;
}

}  // namespace norvane
