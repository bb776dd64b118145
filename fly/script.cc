#include "fly/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "fly/geometry.h"
#include "generator/section_labels.h"
#include "text/text_format.h"

namespace {

enum class Kind { kWord, kString, kPunct, kEnd };

struct Token {
  Kind kind = Kind::kEnd;
  std::string text;
  bool blank_before = false;  // a blank or tab stands between it and the token before
};

// Splits one line into words (letters, digits, '_' and '.'), quoted
// strings (a backslash stands as written), ":=" and single punctuation.
std::optional<std::vector<Token>> lex_line(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  bool blank = false;
  auto is_word = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  };
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      blank = true;
      continue;
    }
    if (is_word(c)) {
      size_t start = i;
      while (i < line.size() && is_word(line[i])) ++i;
      tokens.push_back({Kind::kWord, std::string(line.substr(start, i - start)), blank});
    } else if (c == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      tokens.push_back({Kind::kString, std::string(line.substr(i + 1, end - i - 1)), blank});
      i = end + 1;
    } else if (c == ':' && i + 1 < line.size() && line[i + 1] == '=') {
      tokens.push_back({Kind::kPunct, ":=", blank});
      i += 2;
    } else if (std::string_view("():,+-*/").find(c) != std::string_view::npos) {
      tokens.push_back({Kind::kPunct, std::string(1, c), blank});
      ++i;
    } else {
      return std::nullopt;
    }
    blank = false;
  }
  return tokens;
}

bool is_integer_text(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Reads the tokens of one statement; every accessor fails softly so that a
// broken line gives one message, and the first accessor that can say what
// is wrong keeps its reason.
class Cursor {
 public:
  explicit Cursor(const std::vector<Token>& tokens) : tokens_(tokens) {}

  bool done() const { return at_ == tokens_.size(); }
  const Token& peek() const {
    static const Token end;
    return done() ? end : tokens_[at_];
  }
  bool punct(const char* p) {
    if (peek().kind == Kind::kPunct && peek().text == p) return ++at_, true;
    return false;
  }
  std::optional<std::string> word() {
    if (peek().kind != Kind::kWord) return std::nullopt;
    return tokens_[at_++].text;
  }
  std::optional<std::string> string() {
    if (peek().kind != Kind::kString) return std::nullopt;
    return tokens_[at_++].text;
  }
  // A whole number with an optional minus sign, from -32768 to 65535, read
  // as its 16 bits: 40000 stands for -25536 and 65535 for -1, in every
  // statement and test alike.
  std::optional<int32_t> integer() {
    bool negative = punct("-");
    if (peek().kind != Kind::kWord || !is_integer_text(peek().text)) return std::nullopt;
    const std::string& digits = tokens_[at_++].text;
    last_number_ = (negative ? "-" : "") + digits;
    int64_t value = 0;
    for (char c : digits)
      if ((value = value * 10 + (c - '0')) > 65536) break;  // out of range either way
    if (negative) value = -value;
    if (value < -32768 || value > 65535)
      return fail_number(printf_text("%s is out of range: a number runs from -32768 to 65535",
                                     last_number_.c_str()));
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value)));
  }
  // A frequency written with two decimals, such as 124.35, in hundredths.
  std::optional<int32_t> hundredths() {
    const std::string& text = peek().text;
    size_t point = text.find('.');
    if (peek().kind != Kind::kWord || point == std::string::npos || point == 0 || point > 4 ||
        text.size() != point + 3 || !is_integer_text(text.substr(0, point)) ||
        !is_integer_text(text.substr(point + 1)))
      return fail_number("a frequency is written with two decimals, such as 124.35");
    ++at_;
    return std::stoi(text.substr(0, point)) * 100 + std::stoi(text.substr(point + 1));
  }
  std::optional<uint8_t> variable() {
    if (peek().kind != Kind::kWord) return std::nullopt;
    int slot = variable_slot(peek().text);
    if (slot < 0) return std::nullopt;
    ++at_;
    return static_cast<uint8_t>(slot);
  }
  // The arguments between the parentheses ahead (the opening one already
  // read): how many, counted by their commas; 0 for none.
  int argument_count() const {
    int count = 0, depth = 0;
    bool empty = true;
    for (size_t k = at_; k < tokens_.size(); ++k) {
      const Token& t = tokens_[k];
      if (t.kind == Kind::kPunct && t.text == "(") ++depth;
      if (t.kind == Kind::kPunct && t.text == ")" && depth-- == 0) break;
      if (depth == 0 && t.kind == Kind::kPunct && t.text == ",") ++count;
      empty = false;
    }
    return empty ? 0 : count + 1;
  }
  // Whether a blank stands before any of the tokens from `from` to here.
  bool blank_since(size_t from) const {
    for (size_t k = from + 1; k < at_ && k < tokens_.size(); ++k)
      if (tokens_[k].blank_before) return true;
    return false;
  }
  size_t position() const { return at_; }
  // The last number read, as written.
  const std::string& last_number() const { return last_number_; }

  // Why the line is broken, when an accessor could tell; "" otherwise.
  const std::string& why() const { return why_; }
  bool fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
    return false;
  }

 private:
  std::optional<int32_t> fail_number(std::string why) {
    fail(std::move(why));
    return std::nullopt;
  }

  const std::vector<Token>& tokens_;
  size_t at_ = 0;
  std::string why_;
  std::string last_number_;
};

struct PendingJump {
  int32_t instruction;
  std::string label;  // lower case
  std::string written;
};

class Parser {
 public:
  ParseResult run(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    bool ended = false;
    int32_t line_number = 0;
    for (std::string_view raw : lines) {
      ++line_number;
      std::string_view line = trim(raw);
      if (line.empty()) continue;
      if (ended) {
        error(line_number, "text after EOF");
        break;
      }
      if (line == "EOF") {
        ended = true;
        emit(Op::kEnd, line_number);
      } else {
        statement(line, line_number);
      }
    }
    for (const auto& open : open_ifs_) error(open.second, "if without endif");
    if (!ended) error(line_number, "the text ends without the end marker EOF");
    resolve_jumps();
    if (result_.errors.empty()) check_flow();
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
      const char* why = std::count(line.begin(), line.end(), '"') % 2 != 0
                            ? "a message without its closing double quote"
                            : "a character that no statement holds";
      return error(number, printf_text("\"%s\" is no statement: %s", shown.c_str(), why));
    }
    Cursor in(*tokens);
    std::optional<std::string> first = in.word();
    if (!first) return error(number, printf_text("\"%s\" is no statement", shown.c_str()));
    std::string keyword = lower_case(*first);
    if (in.punct(":")) {
      if (!in.done()) return error(number, printf_text("\"%s\" is no statement", shown.c_str()));
      return label(*first, number);
    }
    Program& p = result_.program;
    size_t code = p.code.size(), terms = p.terms.size(), jumps = jumps_.size(),
           ifs = open_ifs_.size();
    line_warnings_.clear();
    if (parse_keyword(keyword, in, number) &&
        (in.done() || in.fail("text follows the end of the statement"))) {
      for (std::string& w : line_warnings_) warning(number, std::move(w));
      return;
    }
    // A broken line leaves no half-made instruction behind; a broken if
    // still opens a block, so that its endif finds it.
    p.code.resize(code);
    p.section.resize(code);
    p.terms.resize(terms);
    jumps_.resize(jumps);
    if (open_ifs_.size() > ifs) open_ifs_.resize(ifs);
    const std::string glued = glued_keyword(keyword);
    if (keyword == "if" || glued == "if") open_ifs_.push_back({-1, number});
    std::string why = in.why();
    if (!glued.empty()) why = "missing blank after " + glued;
    error(number, printf_text("\"%s\" is no statement%s%s", shown.c_str(), why.empty() ? "" : ": ",
                              why.c_str()));
  }

  // The keyword a word begins with when the blank behind it was left out
  // ("ifcylinder", "gotostop"); "" for any other word.
  static std::string glued_keyword(const std::string& word) {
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

  bool parse_keyword(const std::string& keyword, Cursor& in, int32_t number) {
    if (keyword == "if") return parse_if(in, number);
    if (keyword == "endif") {
      // endif stands for no instruction of its own.
      if (!in.done()) return false;
      if (open_ifs_.empty()) {
        error(number, "endif without if");
        return true;
      }
      Program& p = result_.program;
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
      const Token& next = in.peek();
      std::optional<std::string> text = in.string();
      if (!text)
        return in.fail(keyword + (keyword == "print" ? " needs a message" : " needs a file name") +
                       " in double quotes");
      blank_needed(next, keyword.c_str());
      emit(keyword == "print" ? Op::kPrint : Op::kPlay, number).text = add_text(*text);
      return true;
    }
    if (keyword == "printvar") {
      std::optional<uint8_t> var;
      std::optional<std::string> text;
      size_t from = in.position() - 1;
      if (!in.punct("(") || !count_is(in, "printvar", 2, "a variable and a message") ||
          !(var = variable(in)) || !in.punct(",") || !(text = in.string()) || !in.punct(")"))
        return false;
      blanks_inside(in, from, "printvar's parentheses");
      Instruction& i = emit(Op::kPrintVar, number);
      i.var = *var;
      i.text = add_text(*text);
      return true;
    }
    if (keyword == "wait") {
      std::optional<int32_t> seconds;
      size_t from = in.position() - 1;
      if (!in.punct("(") || !count_is(in, "wait", 1, "one number of seconds") ||
          !(seconds = in.integer()) || !in.punct(")"))
        return false;
      if (*seconds < 0)
        return in.fail(
            printf_text("%s reads as %d in 16 bits; a wait runs from 0 to 32767 "
                        "seconds",
                        in.last_number().c_str(), *seconds));
      blanks_inside(in, from, "wait's parentheses");
      emit(Op::kWait, number).arg[0] = *seconds;
      return true;
    }
    if (keyword == "setvar") {
      std::optional<uint8_t> var;
      std::optional<int32_t> value;
      size_t from = in.position() - 1;
      if (!in.punct("(") || !count_is(in, "setvar", 2, "a variable and a number") ||
          !(var = variable(in)) || !in.punct(",") || !(value = in.integer()) || !in.punct(")"))
        return false;
      blanks_inside(in, from, "setvar's parentheses");
      Instruction& i = emit(Op::kSetVar, number);
      i.var = *var;
      i.arg[0] = *value;
      return true;
    }
    int slot = variable_slot(keyword);
    if (slot >= 0 && in.peek().kind == Kind::kPunct && in.peek().text == ":=") {
      if (in.peek().blank_before)
        line_warnings_.push_back("blank before :=, where the written text has none");
      in.punct(":=");
      return parse_assignment(static_cast<uint8_t>(slot), in, number);
    }
    return false;
  }

  // A variable, or a reason why the word is none.
  static std::optional<uint8_t> variable(Cursor& in) {
    std::optional<uint8_t> var = in.variable();
    if (!var && in.peek().kind == Kind::kWord) in.fail(in.peek().text + " is no variable");
    return var;
  }

  bool parse_assignment(uint8_t var, Cursor& in, int32_t number) {
    Program& p = result_.program;
    size_t first = p.terms.size();
    char op = '+';
    const char* after = ":=";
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
        if (in.peek().kind == Kind::kWord) return in.fail(in.peek().text + " is no variable");
        return in.fail(printf_text("a variable or a number is missing after %s", after));
      }
      p.terms.push_back(term);
      if (in.done()) break;
      const Token& next = in.peek();
      if (next.kind != Kind::kPunct || next.text.size() != 1 ||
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
      std::optional<int32_t> f = in.hundredths();
      if (!f) return false;
      i.arg[0] = *f;
      numbers = 0;
    } else if (shape->test == Test::kVarTest) {
      std::optional<uint8_t> var = variable(in);
      if (!var || !in.punct(",")) return false;
      i.var = *var;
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
    open_ifs_.push_back({static_cast<int32_t>(result_.program.code.size()) - 1, number});
    return true;
  }

  void label(const std::string& name, int32_t number) {
    Program& p = result_.program;
    std::string key = lower_case(name);
    auto known = p.label_lines.find(key);
    if (known != p.label_lines.end()) {
      error(number,
            printf_text("label %s defined twice (first at line %d)", name.c_str(), known->second));
      return;
    }
    p.labels[key] = static_cast<int32_t>(p.code.size());
    p.label_lines[key] = number;
    p.section_names.push_back(name);
  }

  void resolve_jumps() {
    Program& p = result_.program;
    for (const PendingJump& jump : jumps_) {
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

  // Where control can go from instruction i; a gosub is taken to come back.
  void successors(int32_t i, std::vector<int32_t>& out) const {
    const Instruction& in = result_.program.code[static_cast<size_t>(i)];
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
  std::vector<bool> reached_from_start() const {
    const Program& p = result_.program;
    std::vector<bool> seen(p.code.size() + 1, false);
    std::vector<int32_t> work{0}, next;
    while (!work.empty()) {
      int32_t i = work.back();
      work.pop_back();
      if (seen[static_cast<size_t>(i)]) continue;
      seen[static_cast<size_t>(i)] = true;
      successors(i, next);
      for (int32_t n : next) work.push_back(n);
    }
    return seen;
  }

  // Every instruction from which control can run on to the end marker
  // without a return: the end markers and, walking the jumps backwards,
  // whatever leads to them. One pass over the program, however many
  // subroutines it holds.
  std::vector<bool> runs_to_end() const {
    const Program& p = result_.program;
    const size_t n = p.code.size();
    // The predecessors of each instruction, in one array indexed by `first`.
    std::vector<int32_t> first(n + 2, 0), from;
    std::vector<int32_t> next;
    for (size_t i = 0; i < n; ++i) {
      successors(static_cast<int32_t>(i), next);
      for (int32_t s : next) ++first[static_cast<size_t>(s) + 1];
    }
    for (size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
    from.resize(static_cast<size_t>(first[n + 1]));
    std::vector<int32_t> fill(first.begin(), first.end() - 1);
    for (size_t i = 0; i < n; ++i) {
      successors(static_cast<int32_t>(i), next);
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
      for (int32_t k = first[i]; k < first[i + 1]; ++k)
        work.push_back(from[static_cast<size_t>(k)]);
    }
    return ends;
  }

  void check_flow() {
    const Program& p = result_.program;
    std::vector<bool> reached = reached_from_start();
    std::vector<bool> ends = runs_to_end();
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
        warning(line, printf_text("label %s is never reached", shown.c_str()));
      else if (called[at] && ends[at])
        warning(line, printf_text("subroutine %s can end without return", shown.c_str()));
    }
    sort_by_line(result_.warnings);
  }

  ParseResult result_;
  // instruction (-1 for a broken if line), line
  std::vector<std::pair<int32_t, int32_t>> open_ifs_;
  std::vector<std::string> line_warnings_;  // of the line being read
  std::vector<PendingJump> jumps_;
};

}  // namespace

int variable_slot(std::string_view name) {
  std::string n = lower_case(name);
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return n[0] - 'a';
  if (n == "result") return kResult;
  if (n == "remainder") return kRemainder;
  if (n == "w0dir") return kW0dir;
  return -1;
}

std::string variable_name(uint8_t slot) {
  if (slot < 26) return std::string(1, static_cast<char>('a' + slot));
  if (slot == kResult) return "result";
  if (slot == kRemainder) return "remainder";
  return "w0dir";
}

std::string section_at(const Program& program, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= program.section.size()) return "";
  int32_t s = program.section[static_cast<size_t>(index)];
  return s < 0 ? "" : program.section_names[static_cast<size_t>(s)];
}

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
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
    code.push_back(&program.code[i]);
    if (program.code[i].op == Op::kGoto) break;
  }
  return code;
}

ParseResult parse_script(std::string_view text) { return Parser().run(text); }

std::vector<std::pair<int32_t, std::string>> played_clips(const Program& program) {
  std::vector<std::pair<int32_t, std::string>> clips;
  for (const Instruction& i : program.code) {
    if (i.op != Op::kPlay) continue;
    clips.push_back({i.line, program.texts[static_cast<size_t>(i.text)]});
  }
  return clips;
}

std::string frequency_text(int32_t hundredths) {
  return printf_text("%d.%02d", hundredths / 100, hundredths % 100);
}

void sort_by_line(std::vector<Diagnostic>& diagnostics) {
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
}

std::string diagnostic_text(const std::string& file_name, const Diagnostic& d) {
  return printf_text("%s:%d: %s", file_name.c_str(), d.line, d.what.c_str());
}
