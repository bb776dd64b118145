#include "fly/script.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/text_format.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"

namespace {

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
  ASSERT_FALSE(r.errors.empty()) << c.name;
  EXPECT_EQ(r.errors.front().line, c.line) << c.name;
  EXPECT_NE(r.errors.front().what.find(c.what), std::string::npos)
      << c.name << ": " << r.errors.front().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseErrorTest,
    testing::Values(
        ErrorCase{"unknown word", "begin:\n  goto begin\n  fly away\nEOF\n", 3, "is no statement"},
        ErrorCase{"test with too few arguments", "  if cylinder(1,2,3)\n  endif\nEOF\n", 1,
                  "is no statement"},
        ErrorCase{"vartest of no variable", "  if vartest(q1,0,9)\n  endif\nEOF\n", 1,
                  "is no statement"},
        ErrorCase{"open string", "  print \"Flight Simulator\nEOF\n", 1, "is no statement"},
        ErrorCase{"assignment of a word", "  a:= b + banana\nEOF\n", 1, "is no statement"},
        ErrorCase{"text after a statement", "  return now\nEOF\n", 1, "is no statement"},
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
    [](const testing::TestParamInfo<ErrorCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(ScriptTest, ExampleAdventuresParseCleanly) {
  ParseResult plain = parse_script(from_dos_text(example_adventure("ord.aaf")));
  EXPECT_TRUE(plain.errors.empty());
  EXPECT_TRUE(plain.warnings.empty());
  EXPECT_EQ(plain.program.labels.count("27final"), 1u);
  // With speech the text calls turnvoc, which only a speech resource holds.
  ParseResult bare = parse_script(from_dos_text(example_adventure("ord_speech.aaf")));
  ASSERT_FALSE(bare.errors.empty());
  EXPECT_EQ(bare.errors.front().what, "gosub to turnvoc, a label defined nowhere");
  // The sample speech resource at the head, as norvane copies it.
  std::string with_prologue =
      from_dos_text(file_bytes(std::string(NORVANE_SOURCE_DIR) + "/example/VOC.RSC")) +
      from_dos_text(example_adventure("ord_speech.aaf"));
  ParseResult r = parse_script(with_prologue);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_TRUE(r.warnings.empty());
}

TEST(ScriptTest, WarnsOfUnreachedLabelsAndSubroutinesWithoutReturn) {
  ParseResult r = parse_script(
      "start:\n"
      "  gosub sub\n"
      "  gosub open\n"
      "  goto start\n"
      "orphan:\n"           // line 5: nothing jumps here, nothing falls in
      "  goto start\n"
      "sub:\n"
      "  if vartest(a,0,0)\n"
      "    return\n"
      "  endif\n"
      "  return\n"
      "open:\n"             // line 12: can run into the end marker
      "  if vartest(a,1,1)\n"
      "    return\n"
      "  endif\n"
      "EOF\n");
  ASSERT_TRUE(r.errors.empty());
  ASSERT_EQ(r.warnings.size(), 2u);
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
  ASSERT_EQ(code.size(), 6u);  // endif and the label take no instruction
  EXPECT_EQ(code[1].op, Op::kIf);
  EXPECT_EQ(code[1].arg[0], 12435);
  EXPECT_EQ(code[1].target, 3);  // past the endif
  EXPECT_EQ(code[2].arg[1], 3);  // three terms
  EXPECT_EQ(code[4].op, Op::kGoto);
  EXPECT_EQ(code[4].target, 1);
  EXPECT_EQ(section_at(r.program, 3), "loop");
  EXPECT_EQ(section_at(r.program, 0), "");
  ASSERT_EQ(played_clips(r.program).size(), 1u);
  EXPECT_EQ(played_clips(r.program)[0], (std::pair<int32_t, std::string>{6, "appvoc\\contact.voc"}));
  EXPECT_EQ(diagnostic_text("ord.aaf", {7, "what is wrong"}), "ord.aaf:7: what is wrong");
}

}  // namespace
