// The compact program the parser makes of an adventure text: its
// instructions, texts, labels and sections, and the questions the rest of
// norvane-fly asks of it.
#ifndef NORVANE_FLY_PROGRAM_H_
#define NORVANE_FLY_PROGRAM_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Labels, keywords and variables are read without regard to case: a
// program keeps its labels as lower_case gives them.
#include "text/letter_case.h"

namespace norvane {

// Variables by slot: the letters a to z, then result, remainder and w0dir.
constexpr int kVariableCount = 29;
constexpr uint8_t kResult = 26;
constexpr uint8_t kRemainder = 27;
constexpr uint8_t kW0dir = 28;

// The slot of a variable name ("a", "result", ...), -1 for no variable.
int variable_slot(std::string_view name);
std::string variable_name(uint8_t slot);

enum class Op : uint8_t {
  kIf,     // test; jumps to `target` when it does not hold
  kGoto,   // target; takes one frame
  kGosub,  // target
  kReturn,
  kPrint,     // text
  kPrintVar,  // var, text
  kPlay,      // text: the clip's file name as written
  kWait,      // arg[0] seconds
  kSetVar,    // var := arg[0], held in 16 bits
  kAssign,    // var := the expression at arg[0], arg[1] terms long
  kEnd,       // the end marker
};

enum class Test : uint8_t {
  kCylinder,  // north, east (0 to 65535), inner, outer
  kCom,       // frequency in hundredths
  kVarTest,   // var, low, high
  kRadial,    // north, east (0 to 65535), from, to
  kHeading,   // low, high
  kCourse,    // low, high
  kAltitude,  // low, high
};

struct Instruction {
  Op op = Op::kEnd;
  Test test = Test::kCom;
  uint8_t var = 0;
  int32_t arg[4] = {0, 0, 0, 0};
  int32_t target = 0;  // instruction index for kIf, kGoto, kGosub
  int32_t text = -1;   // index into Program::texts
  int32_t line = 0;    // line of the text, from 1
};

// One term of an assignment: an operator (the first term's is '+') and a
// variable slot or a literal.
struct Term {
  char op = '+';
  bool literal = false;
  int16_t value = 0;  // the literal, or the variable slot
};

struct Program {
  std::vector<Instruction> code;
  std::vector<Term> terms;
  std::vector<std::string> texts;
  std::map<std::string, int32_t> labels;       // name -> instruction index
  std::map<std::string, int32_t> label_lines;  // name -> line of its definition
  // The section each instruction stands in: the label defined last at or
  // before it, as an index into section_names; -1 before the first label.
  std::vector<std::string> section_names;
  std::vector<int32_t> section;
};

// The section name of an instruction, "" before the first label.
std::string section_at(const Program& program, int32_t index);

// Where the section of `label` starts, the label spelt in any case; nothing
// when the program has no such label.
std::optional<size_t> find_label(const Program& program, std::string_view label);

// The instructions of the section of `label`, the label spelt in any case,
// up to and with its first goto; none when the program has no such label.
std::vector<const Instruction*> section_code(const Program& program, std::string_view label);

struct Diagnostic {
  int32_t line = 0;
  std::string what;
};

// The clip file names of the play lines as written ("appvoc\\contact.voc"),
// with their lines, for checking against a clip directory.
std::vector<std::pair<int32_t, std::string>> played_clips(const Program& program);

// A frequency in hundredths as the text writes it, with two decimals:
// "124.35".
std::string frequency_text(int32_t hundredths);

// Puts the diagnostics in the order of their lines, those of one line as
// they were.
void sort_by_line(std::vector<Diagnostic>& diagnostics);

// "NAME.aaf:LINE: what is wrong"
std::string diagnostic_text(const std::string& file_name, const Diagnostic& d);

}  // namespace norvane

#endif  // NORVANE_FLY_PROGRAM_H_
