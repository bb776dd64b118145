/*
 * Feeds short adventure texts, and the example ones, to the parser and checks the messages, their
 * lines and the compact program that comes out. Two tables drive the parameterized tests: one of
 * texts that must fail, one of single statements that parse but may draw a warning. The remaining
 * tests look at instructions, jump targets and label lookup by index, so their numbers depend on
 * which lines of a text take an instruction. Expected lines count from 1, instructions from 0.
 */
#include "fly/script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "fly/program.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// A case's test is named by the case, every character that may not stand in
// a test's name made '_'.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
  // Test names within one suite must differ, so two cases may not have names that differ only in
  // characters replaced here: "a-b" and "a b" would both become a_b.
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// One text that must not parse, with the place and wording of its first error. Later errors of the
// same text are not compared, so a case may cause more than one.
struct ErrorCase {
  const char* name;
  const char* text;
  int32_t line;
  const char* what;  // a part of the message
};

// A case shows as its name in test listings.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ParseErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrorTest, NamesTheLine) {
  const ErrorCase& c = GetParam();
  ParseResult r = parse_script(c.text);
  // Stops the test when there is no error, since front() on an empty vector is undefined.
  ASSERT_FALSE(r.errors.empty()) << c.name;
  EXPECT_EQ(r.errors.front().line, c.line) << c.name;
  // A part is enough here, so a case can leave out the quoted statement at the head of a message
  // and give only the reason.
  EXPECT_NE(r.errors.front().what.find(c.what), std::string::npos)
      << c.name << ": " << r.errors.front().what;
}

// The line expected is where the fault is reported, not always where the text ends: an if without
// endif is reported at the if, a second label at its second place, and a missing end marker at the
// last line. The frequency cases each break one condition of Cursor::hundredths(): 124.350 has its
// point at 3 but 7 characters instead of 6, and 12345.67 has its point at 5, beyond the limit of
// 4. A wait of 65535 passes the number range and fails only afterwards, because it reads as -1.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseErrorTest,
    testing::Values(
        ErrorCase{"unknown word", "begin:\n  goto begin\n  fly away\nEOF\n", 3, "is no statement"},
        ErrorCase{"test with too few arguments", "  if cylinder(1,2,3)\n  endif\nEOF\n", 1,
                  "\"if cylinder(1,2,3)\" is no statement: cylinder takes 4 numbers, not 3 "
                  "arguments"},
        ErrorCase{"vartest with too many", "  if vartest(a,1,2,3)\n  endif\nEOF\n", 1,
                  "vartest takes a variable and 2 numbers, not 4 arguments"},
        ErrorCase{"setvar with one", "  setvar(a)\nEOF\n", 1,
                  "setvar takes a variable and a number, not 1 argument"},
        ErrorCase{"wait with none", "  wait()\nEOF\n", 1,
                  "wait takes one number of seconds, not 0 arguments"},
        ErrorCase{"vartest of no variable", "  if vartest(q1,0,9)\n  endif\nEOF\n", 1,
                  "is no statement: q1 is no variable"},
        ErrorCase{"unknown test", "  if windy(1)\n  endif\nEOF\n", 1, "windy is no test"},
        ErrorCase{"open string", "  print \"Flight Simulator\nEOF\n", 1,
                  "a message without its closing double quote"},
        ErrorCase{"assignment of a word", "  a:= b + banana\nEOF\n", 1, "banana is no variable"},
        ErrorCase{"assignment with no operator", "  a:= b , c\nEOF\n", 1,
                  ", is no operator; the operators are + - * /"},
        ErrorCase{"text after a statement", "  return now\nEOF\n", 1,
                  "text follows the end of the statement"},
        ErrorCase{"number above 16 bits", "  setvar(a,65536)\nEOF\n", 1,
                  "65536 is out of range: a number runs from -32768 to 65535"},
        ErrorCase{"number below 16 bits", "  setvar(a,-65535)\nEOF\n", 1,
                  "-65535 is out of range: a number runs from -32768 to 65535"},
        ErrorCase{"number with a fraction", "  setvar(a,1.5)\nEOF\n", 1,
                  "\"setvar(a,1.5)\" is no statement: 1.5 is not a whole number"},
        ErrorCase{"negative number with a fraction", "  if altitude(-0.5,100)\n  endif\nEOF\n", 1,
                  "-0.5 is not a whole number"},
        ErrorCase{"number begun with its point", "  setvar(a,.5)\nEOF\n", 1,
                  ".5 is not a whole number"},
        ErrorCase{"word for a number", "  wait(x)\nEOF\n", 1,
                  "\"wait(x)\" is no statement: x is not a number"},
        ErrorCase{"number for a message", "  printvar(a,5)\nEOF\n", 1,
                  "a message is written in double quotes"},
        ErrorCase{"call without parentheses", "  setvar a,1\nEOF\n", 1,
                  "setvar takes its arguments in parentheses, as in setvar(b,10)"},
        ErrorCase{"word that begins no statement", "  frobnicate(a)\nEOF\n", 1,
                  "no statement begins with frobnicate"},
        ErrorCase{"variable without its :=", "  a + b\nEOF\n", 1,
                  "an assignment to a is written a:= and its terms"},
        ErrorCase{"long number in a test", "  if altitude(0,99999999999999999999)\n  endif\nEOF\n",
                  1, "99999999999999999999 is out of range"},
        ErrorCase{"negative wait", "  wait(65535)\nEOF\n", 1,
                  "65535 reads as -1 in 16 bits; a wait runs from 0 to 32767 seconds"},
        ErrorCase{"frequency of one decimal", "  if com(124.3)\n  endif\nEOF\n", 1,
                  "a frequency is written with two decimals, such as 124.35"},
        ErrorCase{"frequency nan", "  if com(nan)\n  endif\nEOF\n", 1,
                  "a frequency is written with two decimals"},
        ErrorCase{"frequency in hex", "  if com(0x0)\n  endif\nEOF\n", 1,
                  "a frequency is written with two decimals"},
        ErrorCase{"frequency with an exponent", "  if com(1.2e2)\n  endif\nEOF\n", 1,
                  "a frequency is written with two decimals"},
        ErrorCase{"frequency of three decimals", "  if com(124.350)\n  endif\nEOF\n", 1,
                  "a frequency is written with two decimals"},
        ErrorCase{"frequency of five whole digits", "  if com(12345.67)\n  endif\nEOF\n", 1,
                  "a frequency is written with two decimals"},
        ErrorCase{"if glued to its test", "  ifcylinder(1,2,0,40)\n  endif\nEOF\n", 1,
                  "is no statement: missing blank after if"},
        ErrorCase{"goto glued to its label", "a:\n  gotoa\nEOF\n", 2, "missing blank after goto"},
        ErrorCase{"gosub glued to its label", "a:\n  gosuba\n  goto a\nEOF\n", 2,
                  "missing blank after gosub"},
        ErrorCase{"label twice", "x:\n  goto x\n\nx:\n  goto x\nEOF\n", 4, "defined twice"},
        ErrorCase{"label twice in other case", "Stop:\n  goto stop\nstop:\nEOF\n", 3,
                  "defined twice"},
        ErrorCase{"goto nowhere", "a:\n  goto a\n  goto 1fix\nEOF\n", 3,
                  "goto to 1fix, a label defined nowhere"},
        ErrorCase{"gosub nowhere", "  gosub turnvoc\nEOF\n", 1,
                  "gosub to turnvoc, a label defined nowhere"},
        ErrorCase{"if without endif", "  if com(124.35)\n    wait(3)\nEOF\n", 1,
                  "if without endif"},
        ErrorCase{"endif without if", "  wait(3)\n  endif\nEOF\n", 2, "endif without if"},
        ErrorCase{"text after EOF", "  wait(3)\nEOF\n\n  wait(3)\n", 4, "text after EOF"},
        ErrorCase{"no end marker", "  wait(3)\n  wait(4)\n", 2, "without the end marker"}),
    case_name<ErrorCase>);

// A broken if line still opens its block: its endif is no second error.
TEST(ScriptTest, BrokenIfLineGivesOneError) {
  // Both if lines are broken, the outer by its three arguments and the inner by its one decimal.
  // If a broken if did not open a block, the two endif lines would add errors of their own and the
  // count would be four.
  ParseResult r = parse_script(
      "begin:\n"
      "  if cylinder(1,2,3)\n"
      "    if com(124.3)\n"
      "      wait(3)\n"
      "    endif\n"
      "  endif\n"
      "  goto begin\n"
      "EOF\n");
  ASSERT_EQ(r.errors.size(), 2u);
  // The errors come in the order of their lines, the outer if before the inner one.
  EXPECT_EQ(r.errors[0].line, 2);
  EXPECT_EQ(r.errors[1].line, 3);
}

struct WarningCase {
  const char* name;
  const char* line;  // one statement, or "" for none
  const char* what;  // the whole warning, "" for none
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

class StrictnessTest : public testing::TestWithParam<WarningCase> {};

TEST_P(StrictnessTest, WarnsWhereTheTextIsUnlikeTheWrittenOne) {
  const WarningCase& c = GetParam();
  // The statement stands between a label and a jump back to it. The label is reached as the first
  // instruction and no gosub calls it, so the flow check adds no warning to the one under test.
  ParseResult r = parse_script(std::string("begin:\n") + c.line + "\n  goto begin\nEOF\n");
  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // an empty vector here.
  ASSERT_TRUE(r.errors.empty()) << r.errors.front().what;
  // An empty expectation means the statement is in the written form and must draw no warning at
  // all.
  if (std::string(c.what).empty()) {
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front().what;
    return;
  }
  // Exactly one warning is allowed, so a case's statement may depart from the written form in one
  // way only. An assignment such as "a:=d/b" would not fit, as it lacks several blanks.
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings[0].line, 2);
  EXPECT_EQ(r.warnings[0].what, c.what);
}

// A range counts as passing north when its low end is above its high end, as 357 to 87 or even 360
// to 0; 357 to 360 and 360 to 360 do not. The rule is for directions only, so vartest(a,9,5) draws
// nothing. An assignment with two numbers gives one warning, which names the first: -5 for "-5 *
// 2". In "d -b" the blank before the operator is present, so only the one after it is missed.
INSTANTIATE_TEST_SUITE_P(
    Table, StrictnessTest,
    testing::Values(
        WarningCase{"radial through north", "  if radial(1,2,357,87)\n  endif",
                    "radial range 357 to 87 passes through north; the written text splits such "
                    "a range in two at north"},
        WarningCase{"heading through north", "  if heading(350,10)\n  endif",
                    "heading range 350 to 10 passes through north; the written text splits "
                    "such a range in two at north"},
        WarningCase{"course through north", "  if course(360,0)\n  endif",
                    "course range 360 to 0 passes through north; the written text splits such "
                    "a range in two at north"},
        WarningCase{"radial up to north", "  if radial(1,2,357,360)\n  endif", ""},
        WarningCase{"radial at north", "  if radial(1,2,360,360)\n  endif", ""},
        WarningCase{"vartest low above high", "  if vartest(a,9,5)\n  endif", ""},
        WarningCase{"assignment of a number", "  a:= a + 10",
                    "the assignment holds the number 10, where the written text takes numbers "
                    "from variables"},
        WarningCase{"assignment of two numbers", "  a:= -5 * 2",
                    "the assignment holds the number -5, where the written text takes numbers "
                    "from variables"},
        WarningCase{"blank before :=", "  a := d / b * b",
                    "blank before :=, where the written text has none"},
        WarningCase{"no blank after :=", "  a:=d / b",
                    "missing blank after :=, where the written text has one"},
        WarningCase{"no blank before an operator", "  a:= d/ b",
                    "missing blank before /, where the written text has one"},
        WarningCase{"no blank after an operator", "  a:= d -b",
                    "missing blank after -, where the written text has one"},
        WarningCase{"print glued to its message", "  print\"Flight Simulator\"",
                    "missing blank after print, where the written text has one"},
        WarningCase{"blanks in a test", "  if cylinder(1, 2,0,40)\n  endif",
                    "blank in the test, where the written text has none"},
        WarningCase{"blank before a test's parentheses", "  if com (124.35)\n  endif",
                    "blank in the test, where the written text has none"},
        WarningCase{"blanks in setvar", "  setvar(a, 1)",
                    "blank in setvar's parentheses, where the written text has none"},
        WarningCase{"written form", "  a:= d / b * b", ""}),
    case_name<WarningCase>);

// Every number of the text is read as its 16 bits, in every statement and
// test alike.
TEST(ScriptTest, OneSixteenBitReadingOfEveryNumber) {
  // The limits of the range are taken on purpose: 65535 and -32768 are the outermost numbers
  // accepted, and 32767 is the longest wait. Since endif takes no instruction, the seven
  // statements that do are code[0] to code[6].
  ParseResult r = parse_script(
      "  setvar(a,40000)\n"
      "  if vartest(a,40000,40000)\n"
      "  endif\n"
      "  if cylinder(-33,65535,0,40)\n"
      "  endif\n"
      "  a:= a + -32768\n"
      "  wait(32767)\n"
      "  if com(1234.56)\n"  // a frequency is no 16-bit number
      "  endif\n"
      "  if com(-5.00)\n"  // as norvane writes a negative frequency
      "  endif\n"
      "EOF\n");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front().what;
  const std::vector<Instruction>& code = r.program.code;
  // 40000 - 65536 = -25536; setvar and both bounds of vartest must agree, or a variable set to
  // 40000 would fail a test for 40000.
  EXPECT_EQ(code[0].arg[0], -25536);
  EXPECT_EQ(code[1].arg[0], -25536);
  EXPECT_EQ(code[1].arg[1], -25536);
  // Grid coordinates are the same 16 bits, counted as the grid counts them.
  EXPECT_EQ(code[2].arg[0], 65503);
  // The cursor reads 65535 as -1, and as a coordinate it is counted from 0 again: -1 + 65536 =
  // 65535, just as -33 gives 65503 above.
  EXPECT_EQ(code[2].arg[1], 65535);
  // Terms are kept apart from the instructions: terms[0] is the variable a and terms[1] the number
  // after the plus. Its minus sign belongs to the number and is no second operator.
  EXPECT_EQ(r.program.terms[1].value, -32768);
  EXPECT_EQ(code[4].arg[0], 32767);
  // 1234 * 100 + 56 = 123456, well above 65535, so a frequency must not be cut to 16 bits.
  EXPECT_EQ(code[5].arg[0], 123456);
  EXPECT_EQ(code[6].arg[0], -500);
}

TEST(ScriptTest, FrequencyTextHasTwoDecimals) {
  // The small and the negative values are the edge cases. 5 needs a zero in front of its decimal,
  // and -550 divides into -5 and -50, so the sign must be written once and not again before the
  // decimals.
  const std::pair<int32_t, const char*> cases[] = {
      {12405, "124.05"}, {12400, "124.00"}, {11800, "118.00"}, {5, "0.05"},
      {0, "0.00"},       {-500, "-5.00"},   {-550, "-5.50"},   {123456, "1234.56"}};
  for (const auto& [hundredths, text] : cases) EXPECT_EQ(frequency_text(hundredths), text);
}

// A fix across the grid's edge from the airport: the airport at north 50
// has fixes written as 65503 and 65493, 83 and 93 units south of it.
TEST(ScriptTest, ExampleAdventuresParseCleanly) {
  ParseResult plain = parse_script(from_dos_text(example_adventure("ord.aaf")));
  EXPECT_TRUE(plain.errors.empty());
  EXPECT_TRUE(plain.warnings.empty());
  // Labels are keyed in lower case. A label may begin with digits, since the lexer makes one word
  // of 27final.
  EXPECT_EQ(plain.program.labels.count("27final"), 1u);
  // With speech the text calls turnvoc, which only a speech resource holds.
  ParseResult bare = parse_script(from_dos_text(example_adventure("ord_speech.aaf")));
  // Checked before front() is read. Only the first error is compared, so the text may call further
  // labels that are not there.
  ASSERT_FALSE(bare.errors.empty());
  EXPECT_EQ(bare.errors.front().what, "gosub to turnvoc, a label defined nowhere");
  // The sample speech resource at the head, as norvane copies it.
  std::string with_prologue =
      from_dos_text(file_bytes(std::string(NORVANE_SOURCE_DIR) + "/example/VOC.RSC")) +
      from_dos_text(example_adventure("ord_speech.aaf"));
  // The two texts are joined and parsed as one, so the gosub now finds its label in the part
  // placed ahead of it.
  ParseResult r = parse_script(with_prologue);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_TRUE(r.warnings.empty());
}

TEST(ScriptTest, WarnsOfUnreachedLabelsAndSubroutinesWithoutReturn) {
  // The program has ten instructions, the end marker being number 9. The if under open is number 7
  // and jumps to 9 when its test fails, so open can end without return. Both ways through sub meet
  // a return, so it draws no warning. The start label can also run on to the end marker, by way of
  // open, but no gosub calls it. The goto before orphan keeps control from falling into it.
  ParseResult r = parse_script(
      "start:\n"
      "  gosub sub\n"
      "  gosub open\n"
      "  goto start\n"
      "orphan:\n"  // line 5: nothing jumps here, nothing falls in
      "  goto start\n"
      "sub:\n"
      "  if vartest(a,0,0)\n"
      "    return\n"
      "  endif\n"
      "  return\n"
      "open:\n"  // line 12: can run into the end marker
      "  if vartest(a,1,1)\n"
      "    return\n"
      "  endif\n"
      "EOF\n");
  ASSERT_TRUE(r.errors.empty());
  ASSERT_EQ(r.warnings.size(), 2u);
  // flow_warnings gives its warnings by label name, where open comes before orphan; the parse
  // result is expected in the order of the lines, 5 before 12.
  EXPECT_EQ(r.warnings[0].line, 5);
  EXPECT_NE(r.warnings[0].what.find("orphan is never reached"), std::string::npos);
  EXPECT_EQ(r.warnings[1].line, 12);
  EXPECT_NE(r.warnings[1].what.find("open can end without return"), std::string::npos);
}

TEST(ScriptTest, CompactProgram) {
  ParseResult r = parse_script(
      "  setvar(b,10)\n"
      "loop:\n"
      "  if com(124.35)\n"
      "    a:= d / b * b\n"
      "  endif\n"
      "  play \"appvoc\\contact.voc\"\n"
      "  GOTO Loop\n"
      "EOF\n");
  ASSERT_TRUE(r.errors.empty());
  const std::vector<Instruction>& code = r.program.code;
  // The six are setvar, if, the assignment, play, goto and the end marker.
  ASSERT_EQ(code.size(), 6u);  // endif and the label take no instruction
  EXPECT_EQ(code[1].op, Op::kIf);
  EXPECT_EQ(code[1].arg[0], 12435);
  // The target is where control goes when the test fails, here the play statement.
  EXPECT_EQ(code[1].target, 3);  // past the endif
  // The terms are d, b and b; the variable assigned to is not one of them.
  EXPECT_EQ(code[2].arg[1], 3);  // three terms
  EXPECT_EQ(code[4].op, Op::kGoto);
  // GOTO Loop finds loop in spite of the case, and the label stands for the instruction after it,
  // number 1.
  EXPECT_EQ(code[4].target, 1);
  EXPECT_EQ(section_at(r.program, 3), "loop");
  // An instruction ahead of the first label belongs to no section, which is given as an empty
  // name.
  EXPECT_EQ(section_at(r.program, 0), "");
  ASSERT_EQ(played_clips(r.program).size(), 1u);
  // A clip comes with its line, 6, not its instruction number. The C++ literal's two backslashes
  // are one in the text, and the lexer keeps it as written.
  EXPECT_EQ(played_clips(r.program)[0],
            (std::pair<int32_t, std::string>{6, "appvoc\\contact.voc"}));
  EXPECT_EQ(diagnostic_text("ord.aaf", {7, "what is wrong"}), "ord.aaf:7: what is wrong");
}

TEST(ScriptTest, FindsALabelInAnyCase) {
  // The first goto names a label defined only further down, so jumps must be resolved after all
  // labels are known. The three gotos are instructions 0, 1 and 2, which puts Loop at 1 and 12FIX
  // at 2.
  ParseResult r = parse_script("  goto Loop\nLoop:\n  goto 12Fix\n12FIX:\n  goto loop\nEOF\n");
  ASSERT_TRUE(r.errors.empty());
  for (const char* label : {"loop", "LOOP", "Loop"}) EXPECT_EQ(find_label(r.program, label), 1u);
  EXPECT_EQ(find_label(r.program, "12fix"), 2u);
  EXPECT_EQ(find_label(r.program, "12Fix"), 2u);
  // The whole name must match: loop2 does not find loop, although it begins with it.
  EXPECT_EQ(find_label(r.program, "loop2"), std::nullopt);
  EXPECT_EQ(find_label(r.program, ""), std::nullopt);
  // Only letters change; digits and blanks stay as they are.
  EXPECT_EQ(lower_case("Begin 12FIX w0Dir"), "begin 12fix w0dir");
}

}  // namespace

}  // namespace norvane
