/*
 * Turns the text of an adventure into a program: a flat list of instructions, with side tables for
 * messages, assignment terms, labels and sections. Each line is split into tokens and parsed by
 * itself; blocks are tied together through a stack of open ifs as the lines go by, and jumps only
 * after the last line, when the labels are known. An error does not stop the reading, so one run
 * can report several broken lines. The flow checks follow only when no error was found, because
 * they need a program whose jumps are resolved.
 */
#include "fly/script.h"

#include <algorithm>
#include <optional>

#include "fly/script_flow.h"
#include "fly/script_lexer.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// The arguments a statement of the call shape takes: "wait(5)",
// "setvar(b,10)", "printvar(a,\"heading\")".
enum class Arg : uint8_t { kVariable, kNumber, kMessage };

// The count decides how many of args are read. A shape with one argument leaves the second at the
// enum's first value, which means nothing there.
struct CallShape {
  const char* keyword;
  Op op;
  int count;
  Arg args[2];
  const char* takes;    // for the reason a wrong count of arguments gives
  const char* example;  // the statement as the written text has it
};

// A row may have at most one argument of each kind: parse_call keeps the variable, the number and
// the message in one place each, so a second number would overwrite the first.
constexpr CallShape kCallShapes[] = {
    {"printvar",
     Op::kPrintVar,
     2,
     {Arg::kVariable, Arg::kMessage},
     "a variable and a message",
     "printvar(a,\"heading\")"},
    {"wait", Op::kWait, 1, {Arg::kNumber}, "one number of seconds", "wait(3)"},
    {"setvar",
     Op::kSetVar,
     2,
     {Arg::kVariable, Arg::kNumber},
     "a variable and a number",
     "setvar(b,10)"},
};

// A jump may name a label that comes later in the text, so its target waits until the end. The
// instruction is kept by its index, since a reference would not survive the growth of the code.
struct PendingJump {
  int32_t instruction;
  std::string label;  // lower case
  std::string written;
};

class Parser {
 public:
  ParseResult run(std::string_view text) {
    std::vector<std::string_view> lines;
    // The last line counts even without a line break, and a break at the very end adds no empty
    // line: "a\nb" and "a\nb\n" both give two lines.
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    bool ended = false;
    int32_t line_number = 0;
    for (std::string_view raw : lines) {
      // Blank lines are counted before they are skipped, so the numbers agree with the text as an
      // editor shows it.
      ++line_number;
      std::string_view line = trim(raw);
      if (line.empty()) continue;
      // Blank lines may follow the end marker. The first line that holds anything else is reported
      // once, and reading stops there.
      if (ended) {
        error(line_number, "text after EOF");
        break;
      }
      if (line == "EOF") {
        ended = true;
        // The end marker is an instruction too, so a label or an endif on the line just before it
        // still has something to point to.
        emit(Op::kEnd, line_number);
      } else {
        statement(line, line_number);
      }
    }
    for (const auto& open : open_ifs_) error(open.second, "if without endif");
    if (!ended) error(line_number, "the text ends without the end marker EOF");
    // Has to run before the errors are looked at, because a jump to an unknown label is itself an
    // error.
    resolve_jumps();
    if (result_.errors.empty()) {
      for (Diagnostic& d : flow_warnings(result_.program)) warning(d.line, std::move(d.what));
      sort_by_line(result_.warnings);
    }
    // Unclosed ifs and unknown labels are found only after the last line; sorting puts them back
    // among the errors of the lines they belong to.
    sort_by_line(result_.errors);
    return std::move(result_);
  }

 private:
  static std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }

  void error(int32_t line, std::string what) { result_.errors.push_back({line, std::move(what)}); }
  void warning(int32_t line, std::string what) {
    result_.warnings.push_back({line, std::move(what)});
  }

  // The reference returned holds only until the next emit, which may move the code. The section is
  // the index of the latest label, or -1 for instructions before the first one.
  Instruction& emit(Op op, int32_t line) {
    Program& p = result_.program;
    Instruction in;
    in.op = op;
    in.line = line;
    p.code.push_back(in);
    p.section.push_back(static_cast<int32_t>(p.section_names.size()) - 1);
    return p.code.back();
  }

  int32_t add_text(std::string text) {
    result_.program.texts.push_back(std::move(text));
    return static_cast<int32_t>(result_.program.texts.size()) - 1;
  }

  void statement(std::string_view line, int32_t number) {
    std::optional<std::vector<Token>> tokens = lex_line(line);
    std::string shown(line);
    if (!tokens) {
      // An odd number of double quotes means that a message was left open; otherwise some
      // character is to blame.
      const char* why = std::count(line.begin(), line.end(), '"') % 2 != 0
                            ? "a message without its closing double quote"
                            : "a character that no statement holds";
      return error(number, printf_text("\"%s\" is no statement: %s", shown.c_str(), why));
    }
    Cursor in(*tokens);
    std::optional<std::string> first = in.word();
    if (!first) return error(number, printf_text("\"%s\" is no statement", shown.c_str()));
    std::string keyword = lower_case(*first);
    // Labels are recognised before keywords, so "wait:" is a label. An assignment does not get in
    // here, since := is a token of its own.
    if (in.punct(":")) {
      if (!in.done()) return error(number, printf_text("\"%s\" is no statement", shown.c_str()));
      return label(*first, number);
    }
    Program& p = result_.program;
    // The sizes before the line is parsed, to which the tables are cut back if it turns out to be
    // broken.
    size_t code = p.code.size(), terms = p.terms.size(), jumps = jumps_.size(),
           ifs = open_ifs_.size();
    // Warnings are held back until the whole line has been accepted, so a broken line gives its
    // error and no remarks on style.
    line_warnings_.clear();
    if (parse_keyword(keyword, in, number) &&
        (in.done() || in.fail("text follows the end of the statement"))) {
      for (std::string& w : line_warnings_) warning(number, std::move(w));
      return;
    }
    // A broken line leaves no half-made instruction behind; a broken if
    // still opens a block, so that its endif finds it.
    p.code.resize(code);
    // Sections run parallel to the code, one for each instruction, so both must be cut to the same
    // length.
    p.section.resize(code);
    p.terms.resize(terms);
    jumps_.resize(jumps);
    // Only ever shortened: resizing upwards would put made-up blocks on the stack.
    if (open_ifs_.size() > ifs) open_ifs_.resize(ifs);
    const std::string glued = glued_keyword(keyword);
    if (keyword == "if" || glued == "if") open_ifs_.push_back({-1, number});
    std::string why = in.why();
    // The missing blank replaces the parser's own reason, which would only say that no statement
    // begins with the glued word.
    if (!glued.empty()) why = "missing blank after " + glued;
    error(number, printf_text("\"%s\" is no statement%s%s", shown.c_str(), why.empty() ? "" : ": ",
                              why.c_str()));
  }

  // The keyword a word begins with when the blank behind it was left out
  // ("ifcylinder", "gotostop"); "" for any other word.
  static std::string glued_keyword(const std::string& word) {
    // The same names as the tests parse_if knows; a new test has to be added in both places. The
    // rest of the word must match a test in full, while goto and gosub accept any rest, since a
    // label can have any name.
    static const char* const kTests[] = {"cylinder", "com",    "vartest", "radial",
                                         "heading",  "course", "altitude"};
    if (word.size() > 2 && word.compare(0, 2, "if") == 0)
      for (const char* test : kTests)
        if (word.compare(2, std::string::npos, test) == 0) return "if";
    for (const char* jump : {"gosub", "goto"}) {
      size_t n = std::string_view(jump).size();
      if (word.size() > n && word.compare(0, n, jump) == 0) return jump;
    }
    return "";
  }

  // "takes a variable and 2 numbers, not 3 arguments"
  static bool count_is(Cursor& in, const char* what, int expected, const char* takes) {
    int count = in.argument_count();
    if (count == expected) return true;
    return in.fail(
        printf_text("%s takes %s, not %d argument%s", what, takes, count, count == 1 ? "" : "s"));
  }

  // Blanks inside the parentheses from token `from` on, where the written
  // text has none.
  void blanks_inside(const Cursor& in, size_t from, const char* what) {
    if (in.blank_since(from))
      line_warnings_.push_back(printf_text("blank in %s, where the written text has none", what));
  }

  // A blank the written text has before a word that is missing.
  void blank_needed(const Token& token, const char* after) {
    if (!token.blank_before)
      line_warnings_.push_back(
          printf_text("missing blank after %s, where the written text has one", after));
  }

  // Returns true when the line needs no further error, and false when the caller has to report it
  // with the reason left in the cursor.
  bool parse_keyword(const std::string& keyword, Cursor& in, int32_t number) {
    if (keyword == "if") return parse_if(in, number);
    if (keyword == "endif") {
      // endif stands for no instruction of its own.
      if (!in.done()) return false;
      if (open_ifs_.empty()) {
        // Reported here, and true is returned, so that the caller does not add a second error for
        // the same line.
        error(number, "endif without if");
        return true;
      }
      Program& p = result_.program;
      // A broken if has -1 here and no instruction to complete. For the others the target is the
      // place of the next instruction, which has yet to be emitted.
      if (open_ifs_.back().first >= 0)
        p.code[static_cast<size_t>(open_ifs_.back().first)].target =
            static_cast<int32_t>(p.code.size());
      open_ifs_.pop_back();
      return true;
    }
    if (keyword == "goto" || keyword == "gosub") {
      std::optional<std::string> target = in.word();
      if (!target) return in.fail(keyword + " needs a label");
      emit(keyword == "goto" ? Op::kGoto : Op::kGosub, number);
      jumps_.push_back(
          {static_cast<int32_t>(result_.program.code.size()) - 1, lower_case(*target), *target});
      return true;
    }
    if (keyword == "return") return emit(Op::kReturn, number), true;
    if (keyword == "print" || keyword == "play") {
      // Looked at before the string is taken, because the check for the missing blank needs the
      // token itself.
      const Token& next = in.peek();
      std::optional<std::string> text = in.string();
      if (!text)
        return in.fail(keyword + (keyword == "print" ? " needs a message" : " needs a file name") +
                       " in double quotes");
      blank_needed(next, keyword.c_str());
      // Adding the text grows another table than the code, so the reference from emit stays valid.
      emit(keyword == "print" ? Op::kPrint : Op::kPlay, number).text = add_text(*text);
      return true;
    }
    for (const CallShape& shape : kCallShapes)
      if (keyword == shape.keyword) return parse_call(shape, in, number);
    int slot = variable_slot(keyword);
    if (slot >= 0 && in.peek().kind == TokenKind::kPunct && in.peek().text == ":=") {
      if (in.peek().blank_before)
        line_warnings_.push_back("blank before :=, where the written text has none");
      in.punct(":=");
      return parse_assignment(static_cast<uint8_t>(slot), in, number);
    }
    if (slot >= 0)
      return in.fail(printf_text("an assignment to %s is written %s:= and its terms",
                                 keyword.c_str(), keyword.c_str()));
    return in.fail("no statement begins with " + keyword);
  }

  // A statement of the call shape: its arguments in parentheses, each of
  // the kind its shape gives, separated by commas.
  bool parse_call(const CallShape& shape, Cursor& in, int32_t number) {
    // Steps back to the keyword, which has already been read, so that the check for blanks starts
    // at the name, as it does for a test in parse_if.
    size_t from = in.position() - 1;
    if (!in.punct("("))
      return in.fail(printf_text("%s takes its arguments in parentheses, as in %s", shape.keyword,
                                 shape.example));
    // Counting first gives a clear reason for a missing or extra argument, before a single value
    // is read.
    if (!count_is(in, shape.keyword, shape.count, shape.takes)) return false;
    Instruction i;
    i.op = shape.op;
    i.line = number;
    for (int k = 0; k < shape.count; ++k) {
      if (k > 0 && !in.punct(",")) return false;
      switch (shape.args[k]) {
        case Arg::kVariable: {
          std::optional<uint8_t> var = variable(in);
          if (!var) return false;
          i.var = *var;
          break;
        }
        case Arg::kNumber: {
          std::optional<int32_t> value = in.integer();
          if (!value && in.peek().kind == TokenKind::kWord)
            in.fail(in.peek().text + " is not a number");
          if (!value) return false;
          i.arg[0] = *value;
          break;
        }
        case Arg::kMessage: {
          std::optional<std::string> text = in.string();
          if (!text) return in.fail("a message is written in double quotes");
          i.text = add_text(*text);
          break;
        }
      }
    }
    if (!in.punct(")")) return false;
    // Numbers wrap at 16 bits, so wait(40000) reads as 40000 - 65536 = -25536, and the message
    // shows both the number as written and what it became.
    if (shape.op == Op::kWait && i.arg[0] < 0)
      return in.fail(
          printf_text("%s reads as %d in 16 bits; a wait runs from 0 to 32767 "
                      "seconds",
                      in.last_number().c_str(), i.arg[0]));
    blanks_inside(in, from, printf_text("%s's parentheses", shape.keyword).c_str());
    // The whole instruction is overwritten, which is why op and line were set in the local one.
    // Going through emit keeps the sections in step.
    emit(shape.op, number) = i;
    return true;
  }

  // A variable, or a reason why the word is none.
  static std::optional<uint8_t> variable(Cursor& in) {
    std::optional<uint8_t> var = in.variable();
    if (!var && in.peek().kind == TokenKind::kWord) in.fail(in.peek().text + " is no variable");
    return var;
  }

  // The terms of all assignments share one table; an instruction holds where its own begin and how
  // many there are. "a:= b - c" adds the terms +b and -c, so the first has a sign like the rest.
  // They are kept in written order, with no precedence worked out here.
  bool parse_assignment(uint8_t var, Cursor& in, int32_t number) {
    Program& p = result_.program;
    size_t first = p.terms.size();
    char op = '+';
    const char* after = ":=";
    // Each of these lets its remark through once for an assignment, however many terms have the
    // same flaw.
    bool holds_number = false, blanks_missing = false;
    while (true) {
      Term term;
      term.op = op;
      if (!in.peek().blank_before && !blanks_missing) {
        blanks_missing = true;
        blank_needed(in.peek(), after);
      }
      if (std::optional<uint8_t> v = in.variable()) {
        term.value = *v;
      } else if (std::optional<int32_t> n = in.integer()) {
        term.literal = true;
        term.value = static_cast<int16_t>(*n);
        if (!holds_number)
          line_warnings_.push_back(
              printf_text("the assignment holds the number %s, where the "
                          "written text takes numbers from variables",
                          in.last_number().c_str()));
        holds_number = true;
      } else {
        if (in.peek().kind == TokenKind::kWord) return in.fail(in.peek().text + " is no variable");
        return in.fail(printf_text("a variable or a number is missing after %s", after));
      }
      // Stored before the rest of the line is known to be good; if a later term fails, statement()
      // cuts the table back.
      p.terms.push_back(term);
      if (in.done()) break;
      const Token& next = in.peek();
      if (next.kind != TokenKind::kPunct || next.text.size() != 1 ||
          std::string_view("+-*/").find(next.text[0]) == std::string_view::npos)
        return in.fail(
            printf_text("%s is no operator; the operators are + - * /", next.text.c_str()));
      if (!next.blank_before && !blanks_missing) {
        blanks_missing = true;
        line_warnings_.push_back(
            printf_text("missing blank before %s, where the written text "
                        "has one",
                        next.text.c_str()));
      }
      op = next.text[0];
      // Points into the token's own text, so that the next round can name the operator after which
      // a term is missing.
      after = next.text.c_str();
      in.punct(after);
    }
    Instruction& i = emit(Op::kAssign, number);
    i.var = var;
    i.arg[0] = static_cast<int32_t>(first);
    i.arg[1] = static_cast<int32_t>(p.terms.size() - first);
    return true;
  }

  bool parse_if(Cursor& in, int32_t number) {
    size_t from = in.position();
    std::optional<std::string> name = in.word();
    if (!name) return in.fail("a test follows if");
    std::string test = lower_case(*name);
    struct Shape {
      const char* name;
      Test test;
      int count;
      const char* takes;
    };
    static const Shape kShapes[] = {{"cylinder", Test::kCylinder, 4, "4 numbers"},
                                    {"radial", Test::kRadial, 4, "4 numbers"},
                                    {"heading", Test::kHeading, 2, "2 numbers"},
                                    {"course", Test::kCourse, 2, "2 numbers"},
                                    {"altitude", Test::kAltitude, 2, "2 numbers"},
                                    {"com", Test::kCom, 1, "one frequency"},
                                    {"vartest", Test::kVarTest, 3, "a variable and 2 numbers"}};
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
      if (test == s.name) shape = &s;
    if (shape == nullptr) return in.fail(*name + " is no test");
    if (!in.punct("("))
      return in.fail(printf_text("%s's arguments stand in parentheses", shape->name));
    if (!count_is(in, shape->name, shape->count, shape->takes)) return false;
    Instruction i;
    i.op = Op::kIf;
    i.line = number;
    i.test = shape->test;
    int numbers = shape->count;
    if (shape->test == Test::kCom) {
      // Frequencies are kept in hundredths, so that they are compared as whole numbers: 120.75
      // becomes 12075.
      std::optional<int32_t> f = in.hundredths();
      if (!f) return false;
      i.arg[0] = *f;
      numbers = 0;
    } else if (shape->test == Test::kVarTest) {
      std::optional<uint8_t> var = variable(in);
      if (!var || !in.punct(",")) return false;
      i.var = *var;
      // The variable has been read already; the two numbers left go into the first two places of
      // arg.
      numbers = 2;
    }
    for (int k = 0; k < numbers; ++k) {
      if (k > 0 && !in.punct(",")) return false;
      std::optional<int32_t> n = in.integer();
      if (!n) return false;
      i.arg[k] = *n;
    }
    if (!in.punct(")")) return false;
    // A grid point's two coordinates, the same 16 bits taken unsigned, as
    // the grid counts them: -33 is the point 65503.
    if (shape->test == Test::kCylinder || shape->test == Test::kRadial)
      for (int k = 0; k < 2; ++k) i.arg[k] = static_cast<uint16_t>(i.arg[k]);
    blanks_inside(in, from, "the test");
    // Directions run clockwise from the first bound to the second; the
    // written text never lets a range pass through north.
    int low = shape->test == Test::kRadial ? 2 : 0;
    bool direction = shape->test == Test::kRadial || shape->test == Test::kHeading ||
                     shape->test == Test::kCourse;
    if (direction && i.arg[low] > i.arg[low + 1])
      line_warnings_.push_back(printf_text(
          "%s range %d to %d passes through north; the written text splits such a range in "
          "two at north",
          shape->name, i.arg[low], i.arg[low + 1]));
    emit(Op::kIf, number) = i;
    // Pushed only once the instruction exists, so that the endif can complete it through its
    // index.
    open_ifs_.push_back({static_cast<int32_t>(result_.program.code.size()) - 1, number});
    return true;
  }

  void label(const std::string& name, int32_t number) {
    Program& p = result_.program;
    std::string key = lower_case(name);
    auto known = p.label_lines.find(key);
    // The first definition stays in force. The second one opens no section, so the instructions
    // after it still belong to the section before.
    if (known != p.label_lines.end()) {
      error(number,
            printf_text("label %s defined twice (first at line %d)", name.c_str(), known->second));
      return;
    }
    // A label has no instruction of its own and points to the next one to come. Keys are in lower
    // case, so jumps find it in any spelling, while the section keeps the name as written.
    p.labels[key] = static_cast<int32_t>(p.code.size());
    p.label_lines[key] = number;
    p.section_names.push_back(name);
  }

  void resolve_jumps() {
    Program& p = result_.program;
    for (const PendingJump& jump : jumps_) {
      // Nothing is emitted any more at this point, so a reference into the code can be held here.
      Instruction& i = p.code[static_cast<size_t>(jump.instruction)];
      auto found = p.labels.find(jump.label);
      if (found == p.labels.end()) {
        error(i.line, printf_text("%s to %s, a label defined nowhere",
                                  i.op == Op::kGoto ? "goto" : "gosub", jump.written.c_str()));
      } else {
        i.target = found->second;
      }
    }
  }

  ParseResult result_;
  // instruction (-1 for a broken if line), line
  std::vector<std::pair<int32_t, int32_t>> open_ifs_;
  std::vector<std::string> line_warnings_;  // of the line being read
  std::vector<PendingJump> jumps_;
};

}  // namespace

// The result is moved out of the parser at the end of the run, so each text gets a parser of its
// own.
ParseResult parse_script(std::string_view text) { return Parser().run(text); }

}  // namespace norvane
