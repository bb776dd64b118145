#include "fly/interpreter.h"

#include <gtest/gtest.h>

#include <ostream>

#include "fly/written_adventure_test.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// Runs `body` as the subroutine "sub" and gives back the run.
SubroutineRun run_body(const std::string& body, const std::map<std::string, int16_t>& preset,
                       const Aircraft& aircraft = {}) {
  ParseResult parsed = parse_script("sub:\n" + body + "  return\nEOF\n");
  EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front().what;
  return run_subroutine(parsed.program, "sub", preset, aircraft);
}

struct ValueCase {
  const char* name;
  const char* body;
  std::map<std::string, int16_t> preset;
  const char* variable;
  int16_t expected;
};

// A case shows as its name in test listings.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class SemanticsTest : public testing::TestWithParam<ValueCase> {};

TEST_P(SemanticsTest, Value) {
  const ValueCase& c = GetParam();
  SubroutineRun run = run_body(c.body, c.preset);
  ASSERT_TRUE(run.returned) << run.error;
  EXPECT_EQ(run.value(c.variable), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SemanticsTest,
    testing::Values(
        ValueCase{"left_to_right", "  a:= b - c * d\n", {{"b", 2}, {"c", 3}, {"d", 4}}, "a", -4},
        ValueCase{"round_down", "  a:= d / b * b\n", {{"d", 137}, {"b", 10}}, "a", 130},
        ValueCase{"remainder_left", "  a:= d / b * b\n", {{"d", 137}, {"b", 10}}, "remainder", 7},
        ValueCase{"truncates_toward_zero", "  a:= d / b\n", {{"d", -7}, {"b", 2}}, "a", -3},
        ValueCase{"negative_remainder", "  a:= d / b\n", {{"d", -7}, {"b", 2}}, "remainder", -1},
        ValueCase{"product_wraps", "  a:= b * c\n", {{"b", 300}, {"c", 300}}, "a", 24464},
        ValueCase{"sum_wraps", "  a:= b + c\n", {{"b", 32767}, {"c", 1}}, "a", -32768},
        ValueCase{"wraps_midway", "  a:= b * b / c\n", {{"b", 256}, {"c", 2}}, "a", 0},
        ValueCase{"setvar_wraps", "  setvar(a,40000)\n", {}, "a", -25536},
        ValueCase{"literal_terms", "  a:= b + 5 * 2\n", {{"b", 1}}, "a", 12},
        ValueCase{"low_bound_holds",
                  "  if vartest(a,5,9)\n    setvar(z,1)\n  endif\n",
                  {{"a", 5}},
                  "z",
                  1},
        ValueCase{"high_bound_holds",
                  "  if vartest(a,5,9)\n    setvar(z,1)\n  endif\n",
                  {{"a", 9}},
                  "z",
                  1},
        ValueCase{
            "above_fails", "  if vartest(a,5,9)\n    setvar(z,1)\n  endif\n", {{"a", 10}}, "z", 0},
        ValueCase{
            "below_fails", "  if vartest(a,5,9)\n    setvar(z,1)\n  endif\n", {{"a", 4}}, "z", 0},
        ValueCase{"nested_if_skips_inner",
                  "  if vartest(a,0,0)\n    if vartest(b,0,0)\n    endif\n    setvar(z,2)\n"
                  "  endif\n  setvar(y,1)\n",
                  {{"a", 1}},
                  "z",
                  0},
        ValueCase{"gosub_comes_back",
                  "  gosub inner\n  setvar(y,2)\n  return\ninner:\n  setvar(x,1)\n",
                  {},
                  "y",
                  2}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// A still aircraft: north 1000, east 1100 seen from the point (1000, 1000)
// lies due east, 100 grid units away.
TEST(InterpreterTest, TestsAgainstTheAircraft) {
  Aircraft plane;
  plane.north = 1000;
  plane.east = 1100;
  plane.heading = 359.6;
  plane.course = 12.4;  // drifting right
  plane.altitude = 3500;
  plane.frequency = 12435;
  struct Case {
    const char* test;
    bool holds;
    int16_t result;  // -1: result untouched
  };
  const Case cases[] = {
      {"radial(1000,1000,0,0)", false, 90},
      {"radial(1000,1000,85,95)", true, 90},
      {"radial(1000,1000,91,180)", false, 90},
      {"radial(1000,1200,270,270)", true, 270},
      {"radial(1100,1100,180,180)", true, 180},
      {"radial(900,1100,350,10)", true, 0},     // a range across north
      {"cylinder(1000,1000,0,16)", false, -1},  // 100 units are 16.7 at 6 a unit
      {"cylinder(1000,1000,0,17)", true, -1},
      {"cylinder(1000,1094,0,1)", true, -1},  // 6 units: exactly 1, inclusive
      {"cylinder(1000,1094,1,2)", true, -1},
      {"cylinder(1000,1093,0,1)", false, -1},
      {"heading(0,0)", true, 0},  // 359.6 shows as 0
      {"course(0,0)", false, 12},
      {"course(10,20)", true, 12},
      {"heading(1,359)", false, 0},
      {"altitude(3500,32767)", true, -1},
      {"altitude(3501,32767)", false, -1},
      {"com(124.35)", true, -1},
      {"com(124.30)", false, -1},
  };
  for (const Case& c : cases) {
    SubroutineRun run = run_body(
        printf_text("  setvar(result,-1)\n  if %s\n    setvar(z,1)\n  endif\n", c.test), {}, plane);
    ASSERT_TRUE(run.returned) << c.test << ": " << run.error;
    EXPECT_EQ(run.value("z"), c.holds ? 1 : 0) << c.test;
    EXPECT_EQ(run.value("result"), c.result) << c.test;
  }
}

// 0 and 360 both stand for north; the grid wraps at 65536 and is taken the
// short way round; a radio tuned to nothing matches no frequency.
TEST(InterpreterTest, NorthAndTheGridsEdgeAndNoFrequency) {
  struct Case {
    const char* test;
    double north, east, heading;
    bool holds;
  };
  const Case cases[] = {
      // Due north of the point (900, 1100); the heading shows 0.
      {"radial(900,1100,315,360)", 1000, 1100, 0, true},
      {"radial(900,1100,360,360)", 1000, 1100, 0, true},
      {"radial(900,1100,0,45)", 1000, 1100, 0, true},
      {"radial(900,1100,1,359)", 1000, 1100, 0, false},
      {"heading(315,360)", 1000, 1100, 359.6, true},
      {"course(315,360)", 1000, 1100, 0.2, true},
      {"heading(1,359)", 1000, 1100, 0, false},
      // An aircraft that flew south across the grid's edge, 3 units north
      // of a fix written as 65503.
      {"cylinder(65503,1100,0,1)", -30, 1100, 0, true},
      {"radial(65503,1100,0,0)", -30, 1100, 0, true},
      // One 8 units south of a fix at north 2, before the edge.
      {"cylinder(2,1100,0,2)", 65530, 1100, 0, true},
      {"radial(2,1100,180,180)", 65530, 1100, 0, true},
      {"cylinder(2,1100,0,1)", 65530, 1100, 0, false},
      // East across the edge: 10 units east of a point at 65530.
      {"radial(1000,65530,90,90)", 1000, 4, 0, true},
      {"cylinder(1000,65530,0,2)", 1000, 4, 0, true},
      {"com(0.00)", 1000, 1100, 0, false},
  };
  for (const Case& c : cases) {
    Aircraft plane;
    plane.north = c.north;
    plane.east = c.east;
    plane.heading = c.heading;
    SubroutineRun run =
        run_body(printf_text("  if %s\n    setvar(z,1)\n  endif\n", c.test), {}, plane);
    ASSERT_TRUE(run.returned) << c.test << ": " << run.error;
    EXPECT_EQ(run.value("z"), c.holds ? 1 : 0) << c.test;
  }
}

// Stands still and ends the run at its first goto, so the machine's next
// instruction is where that goto led.
class FirstGotoHost : public ScriptHost {
 public:
  explicit FirstGotoHost(const Aircraft& aircraft) : aircraft_(aircraft) {}
  const Aircraft& aircraft() const override { return aircraft_; }
  void show(const std::string&, int32_t) override {}
  void play(const std::string&, int32_t) override {}
  bool pass(double) override { return false; }

 private:
  Aircraft aircraft_;
};

// Runway 9 at true heading 90: its vectoring sectors 315 to 360 (fix 2)
// and 360 to 360, 0 to 90 (fix 3) share north, and the lower-numbered
// sector's test stands first. At true heading 87 north lies inside sector
// 3, 357 to 360 and 0 to 87.
TEST(InterpreterTest, DueNorthArrivalOnRunwayNineGoesToFixTwo) {
  struct Case {
    int heading;
    double north, east;  // from the airport
    const char* fix;
  };
  const Case cases[] = {{90, 100, 0, "2fix"}, {90, 100, -1, "2fix"}, {90, 100, 1, "3fix"},
                        {87, 100, 0, "3fix"}, {87, 100, -3, "3fix"}, {87, 100, -20, "2fix"}};
  for (const Case& c : cases) {
    AirportDescription d = airport_with_headings({c.heading, c.heading + 180});
    ParseResult parsed = written_adventure(d);
    ASSERT_TRUE(parsed.errors.empty());
    const Program& program = parsed.program;
    Aircraft plane;
    plane.north = d.north + c.north;
    plane.east = d.east + c.east;
    FirstGotoHost host(plane);
    Machine machine(program, host, 6, 1);
    EXPECT_EQ(machine.call(program.labels.at("9runway")), Halt::kHost);
    EXPECT_EQ(machine.pc(), program.labels.at(c.fix))
        << c.heading << " from " << c.north << "," << c.east << " should go to " << c.fix;
  }
}

TEST(InterpreterTest, TimeAndEvents) {
  SubroutineRun run = run_body(
      "  setvar(n,0)\n"
      "again:\n"
      "  n:= n + o\n"
      "  if vartest(n,3,3)\n"
      "    printvar(n,\"count \")\n"
      "    wait(15)\n"
      "    play \"appvoc\\tower.voc\"\n"
      "    return\n"
      "  endif\n"
      "  goto again\n",
      {{"o", 1}});
  ASSERT_TRUE(run.returned) << run.error;
  ASSERT_EQ(run.events.size(), 2u);
  EXPECT_EQ(run.events[0].kind, ScriptEvent::Kind::kShow);
  EXPECT_EQ(run.events[0].text, "count 3");
  EXPECT_EQ(run.events[0].line, 6);
  EXPECT_DOUBLE_EQ(run.events[0].time, 2);  // two gotos of a second each
  EXPECT_EQ(run.events[1].text, "appvoc\\tower.voc");
  EXPECT_DOUBLE_EQ(run.events[1].time, 17);
}

TEST(InterpreterTest, RunTimeErrorsNameTheLine) {
  EXPECT_EQ(run_body("  a:= b / c\n", {}).error, "line 2: division by zero");
  ParseResult loop = parse_script("top:\n  goto top\nEOF\n");
  SubroutineRun forever = run_subroutine(loop.program, "top", {});
  EXPECT_FALSE(forever.returned);
  EXPECT_NE(forever.error.find("within an hour"), std::string::npos);
  ParseResult deep = parse_script("down:\n  gosub down\nEOF\n");
  EXPECT_NE(run_subroutine(deep.program, "down", {}).error.find("nested too deeply"),
            std::string::npos);
  EXPECT_EQ(run_subroutine(loop.program, "nowhere", {}).error, "no label nowhere");
  // Subroutines 256 deep, the call of the first counted, return: as 256
  // gosubs from the adventure's main flow would. 257 stop, at l256's gosub.
  for (int depth : {256, 257}) {
    std::string chain;
    for (int k = 1; k < depth; ++k) chain += printf_text("l%d:\n  gosub l%d\n  return\n", k, k + 1);
    chain += printf_text("l%d:\n  return\nEOF\n", depth);
    ParseResult nested = parse_script(chain);
    ASSERT_TRUE(nested.errors.empty()) << depth;
    SubroutineRun run = run_subroutine(nested.program, "l1", {});
    EXPECT_EQ(run.returned, depth == 256) << depth << ": " << run.error;
    EXPECT_EQ(run.error,
              depth == 256 ? "" : printf_text("line %d: gosub nested too deeply", 3 * 255 + 2))
        << depth;
  }
}

// Without a goto control only runs forward, so a long straight run of
// statements runs to its end; subroutines that call each other twice over
// 40 levels deep would run 2^40 statements without time, and are given up.
TEST(InterpreterTest, OnlyAnEndlessRunWithoutTimeIsGivenUp) {
  std::string straight;
  for (int k = 0; k < 1000001; ++k) straight += "  a:= a + b\n";
  SubroutineRun run = run_body(straight, {{"b", 1}});
  ASSERT_TRUE(run.returned) << run.error;
  EXPECT_EQ(run.value("a"), static_cast<int16_t>(1000001 % 65536));

  std::string nested = "sub:\n  gosub l0\n  return\n";
  for (int k = 0; k < 40; ++k)
    nested += printf_text("l%d:\n  gosub l%d\n  gosub l%d\n  return\n", k, k + 1, k + 1);
  nested += "l40:\n  return\nEOF\n";
  ParseResult parsed = parse_script(nested);
  ASSERT_TRUE(parsed.errors.empty());
  SubroutineRun endless = run_subroutine(parsed.program, "sub", {});
  EXPECT_FALSE(endless.returned);
  EXPECT_NE(endless.error.find("ran 1000000 statements without any time passing"),
            std::string::npos)
      << endless.error;
  EXPECT_NE(endless.error.find("in subroutines calling subroutines"), std::string::npos);
}

// The sample speech resource speaks a heading digit by digit.
TEST(InterpreterTest, SampleTurnvocSpeaksTheHeading) {
  std::string text =
      from_dos_text(file_bytes(std::string(NORVANE_SOURCE_DIR) + "/example/VOC.RSC")) + "\nEOF\n";
  ParseResult parsed = parse_script(text);
  ASSERT_TRUE(parsed.errors.empty());
  SubroutineRun run = run_subroutine(parsed.program, "turnvoc", {{"t", 3}, {"a", 90}, {"b", 10}});
  ASSERT_TRUE(run.returned) << run.error;
  std::vector<std::string> clips;
  for (const ScriptEvent& e : run.events) clips.push_back(e.text);
  EXPECT_EQ(clips, (std::vector<std::string>{"appvoc\\right.voc", "appvoc\\0.voc", "appvoc\\9.voc",
                                             "appvoc\\0.voc"}));
  EXPECT_EQ(run.value("a"), 90);
}

}  // namespace

}  // namespace norvane
