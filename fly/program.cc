/*
 * Looks things up in a parsed program, such as variable slots, labels, sections and clips, and
 * words frequencies and diagnostics for output. Names and labels go through lower_case before the
 * lookup, so the label keys must be stored in that form. An unknown label gives an empty result,
 * not an error.
 */
#include "fly/program.h"

#include <algorithm>
#include <cctype>

#include "text/text_format.h"

namespace norvane {

int variable_slot(std::string_view name) {
  std::string n = lower_case(name);
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return n[0] - 'a';
  if (n == "result") return kResult;
  if (n == "remainder") return kRemainder;
  if (n == "w0dir") return kW0dir;
  return -1;
}

// Undoes variable_slot for slots 0 to 28; a higher slot would read as w0dir too.
std::string variable_name(uint8_t slot) {
  if (slot < 26) return std::string(1, static_cast<char>('a' + slot));
  if (slot == kResult) return "result";
  if (slot == kRemainder) return "remainder";
  return "w0dir";
}

std::string section_at(const Program& program, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= program.section.size()) return "";
  // The section list runs parallel to the code, one entry for each instruction.
  int32_t s = program.section[static_cast<size_t>(index)];
  return s < 0 ? "" : program.section_names[static_cast<size_t>(s)];
}

std::optional<size_t> find_label(const Program& program, std::string_view label) {
  auto found = program.labels.find(lower_case(label));
  if (found == program.labels.end()) return std::nullopt;
  return static_cast<size_t>(found->second);
}

std::vector<const Instruction*> section_code(const Program& program, std::string_view label) {
  std::vector<const Instruction*> code;
  const std::optional<size_t> start = find_label(program, label);
  if (!start) return code;
  for (size_t i = *start; i < program.code.size(); ++i) {
    // These pointers lead into program.code, so the result must not outlive the program or a
    // change to its code.
    code.push_back(&program.code[i]);
    if (program.code[i].op == Op::kGoto) break;
  }
  return code;
}

std::vector<std::pair<int32_t, std::string>> played_clips(const Program& program) {
  std::vector<std::pair<int32_t, std::string>> clips;
  for (const Instruction& i : program.code) {
    if (i.op != Op::kPlay) continue;
    clips.push_back({i.line, program.texts[static_cast<size_t>(i.text)]});
  }
  return clips;
}

std::string frequency_text(int32_t hundredths) {
  // The sign once, before the whole megahertz: -550 is -5.50.
  const int64_t size = hundredths < 0 ? -int64_t{hundredths} : hundredths;
  // 12075 gives 120.75 and 5 gives 0.05. The 64-bit size lets even the lowest int32 be negated.
  return printf_text("%s%lld.%02lld", hundredths < 0 ? "-" : "", static_cast<long long>(size / 100),
                     static_cast<long long>(size % 100));
}

void sort_by_line(std::vector<Diagnostic>& diagnostics) {
  // Stability is what keeps diagnostics of the same line in the order they were found.
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
}

std::string diagnostic_text(const std::string& file_name, const Diagnostic& d) {
  return printf_text("%s:%d: %s", file_name.c_str(), d.line, d.what.c_str());
}

}  // namespace norvane
