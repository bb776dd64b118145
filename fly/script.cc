#include "fly/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "fly/printf_text.h"

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

enum class Kind { kWord, kString, kPunct, kEnd };

struct Token {
  Kind kind = Kind::kEnd;
  std::string text;
};

// Splits one line into words (letters, digits, '_' and '.'), quoted
// strings (a backslash stands as written), ":=" and single punctuation.
std::optional<std::vector<Token>> lex_line(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  auto is_word = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  };
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (is_word(c)) {
      size_t start = i;
      while (i < line.size() && is_word(line[i])) ++i;
      tokens.push_back({Kind::kWord, std::string(line.substr(start, i - start))});
    } else if (c == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      tokens.push_back({Kind::kString, std::string(line.substr(i + 1, end - i - 1))});
      i = end + 1;
    } else if (c == ':' && i + 1 < line.size() && line[i + 1] == '=') {
      tokens.push_back({Kind::kPunct, ":="});
      i += 2;
    } else if (std::string_view("():,+-*/").find(c) != std::string_view::npos) {
      tokens.push_back({Kind::kPunct, std::string(1, c)});
      ++i;
    } else {
      return std::nullopt;
    }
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
// broken line gives one message.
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
  // A whole number with an optional minus sign.
  std::optional<int32_t> integer() {
    bool negative = punct("-");
    if (peek().kind != Kind::kWord || !is_integer_text(peek().text)) return std::nullopt;
    long value = std::strtol(tokens_[at_++].text.c_str(), nullptr, 10);
    if (value > 65535) return std::nullopt;
    return static_cast<int32_t>(negative ? -value : value);
  }
  // A frequency such as 124.35, in hundredths, rounded.
  std::optional<int32_t> hundredths() {
    if (peek().kind != Kind::kWord) return std::nullopt;
    char* end = nullptr;
    const std::string& text = peek().text;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || value < 0 || value > 10000) return std::nullopt;
    ++at_;
    return static_cast<int32_t>(std::lround(value * 100));
  }
  std::optional<uint8_t> variable() {
    if (peek().kind != Kind::kWord) return std::nullopt;
    int slot = variable_slot(peek().text);
    if (slot < 0) return std::nullopt;
    ++at_;
    return static_cast<uint8_t>(slot);
  }

 private:
  const std::vector<Token>& tokens_;
  size_t at_ = 0;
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
    std::stable_sort(result_.errors.begin(), result_.errors.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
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
    if (!tokens) return error(number, printf_text("\"%s\" is no statement", shown.c_str()));
    Cursor in(*tokens);
    std::optional<std::string> first = in.word();
    if (!first) return error(number, printf_text("\"%s\" is no statement", shown.c_str()));
    std::string keyword = lower(*first);
    if (in.punct(":")) {
      if (!in.done()) return error(number, printf_text("\"%s\" is no statement", shown.c_str()));
      return label(*first, number);
    }
    Program& p = result_.program;
    size_t code = p.code.size(), terms = p.terms.size(), jumps = jumps_.size(),
           ifs = open_ifs_.size();
    if (!parse_keyword(keyword, in, number) || !in.done()) {
      // A broken line leaves no half-made instruction behind.
      p.code.resize(code);
      p.section.resize(code);
      p.terms.resize(terms);
      jumps_.resize(jumps);
      if (open_ifs_.size() > ifs) open_ifs_.resize(ifs);
      error(number, printf_text("\"%s\" is no statement", shown.c_str()));
    }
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
      p.code[static_cast<size_t>(open_ifs_.back().first)].target =
          static_cast<int32_t>(p.code.size());
      open_ifs_.pop_back();
      return true;
    }
    if (keyword == "goto" || keyword == "gosub") {
      std::optional<std::string> target = in.word();
      if (!target) return false;
      emit(keyword == "goto" ? Op::kGoto : Op::kGosub, number);
      jumps_.push_back({static_cast<int32_t>(result_.program.code.size()) - 1, lower(*target),
                        *target});
      return true;
    }
    if (keyword == "return") return emit(Op::kReturn, number), true;
    if (keyword == "print" || keyword == "play") {
      std::optional<std::string> text = in.string();
      if (!text) return false;
      emit(keyword == "print" ? Op::kPrint : Op::kPlay, number).text = add_text(*text);
      return true;
    }
    if (keyword == "printvar") {
      std::optional<uint8_t> var;
      std::optional<std::string> text;
      if (!in.punct("(") || !(var = in.variable()) || !in.punct(",") || !(text = in.string()) ||
          !in.punct(")"))
        return false;
      Instruction& i = emit(Op::kPrintVar, number);
      i.var = *var;
      i.text = add_text(*text);
      return true;
    }
    if (keyword == "wait") {
      std::optional<int32_t> seconds;
      if (!in.punct("(") || !(seconds = in.integer()) || !in.punct(")") || *seconds < 0)
        return false;
      emit(Op::kWait, number).arg[0] = *seconds;
      return true;
    }
    if (keyword == "setvar") {
      std::optional<uint8_t> var;
      std::optional<int32_t> value;
      if (!in.punct("(") || !(var = in.variable()) || !in.punct(",") ||
          !(value = in.integer()) || !in.punct(")"))
        return false;
      Instruction& i = emit(Op::kSetVar, number);
      i.var = *var;
      i.arg[0] = *value;
      return true;
    }
    int slot = variable_slot(keyword);
    if (slot >= 0 && in.punct(":="))
      return parse_assignment(static_cast<uint8_t>(slot), in, number);
    return false;
  }

  bool parse_assignment(uint8_t var, Cursor& in, int32_t number) {
    Program& p = result_.program;
    size_t first = p.terms.size();
    char op = '+';
    while (true) {
      Term term;
      term.op = op;
      if (std::optional<uint8_t> v = in.variable()) {
        term.value = *v;
      } else if (std::optional<int32_t> n = in.integer()) {
        term.literal = true;
        term.value = static_cast<int16_t>(*n);  // held in 16 bits
      } else {
        return false;
      }
      p.terms.push_back(term);
      if (in.done()) break;
      const std::string& next = in.peek().text;
      if (in.peek().kind != Kind::kPunct || next.size() != 1 ||
          std::string_view("+-*/").find(next[0]) == std::string_view::npos)
        return false;
      op = next[0];
      in.punct(next.c_str());
    }
    Instruction& i = emit(Op::kAssign, number);
    i.var = var;
    i.arg[0] = static_cast<int32_t>(first);
    i.arg[1] = static_cast<int32_t>(p.terms.size() - first);
    return true;
  }

  bool parse_if(Cursor& in, int32_t number) {
    std::optional<std::string> name = in.word();
    if (!name || !in.punct("(")) return false;
    std::string test = lower(*name);
    Instruction i;
    i.op = Op::kIf;
    i.line = number;
    auto integers = [&](int count) {
      for (int k = 0; k < count; ++k) {
        if (k > 0 && !in.punct(",")) return false;
        std::optional<int32_t> n = in.integer();
        if (!n) return false;
        i.arg[k] = *n;
      }
      return true;
    };
    bool ok = false;
    if (test == "cylinder") {
      i.test = Test::kCylinder, ok = integers(4);
    } else if (test == "radial") {
      i.test = Test::kRadial, ok = integers(4);
    } else if (test == "heading") {
      i.test = Test::kHeading, ok = integers(2);
    } else if (test == "course") {
      i.test = Test::kCourse, ok = integers(2);
    } else if (test == "altitude") {
      i.test = Test::kAltitude, ok = integers(2);
    } else if (test == "com") {
      i.test = Test::kCom;
      std::optional<int32_t> f = in.hundredths();
      ok = f.has_value();
      if (ok) i.arg[0] = *f;
    } else if (test == "vartest") {
      i.test = Test::kVarTest;
      std::optional<uint8_t> var = in.variable();
      ok = var && in.punct(",") && integers(2);
      if (var) i.var = *var;
    }
    if (!ok || !in.punct(")")) return false;
    emit(Op::kIf, number) = i;
    open_ifs_.push_back({static_cast<int32_t>(result_.program.code.size()) - 1, number});
    return true;
  }

  void label(const std::string& name, int32_t number) {
    Program& p = result_.program;
    std::string key = lower(name);
    auto known = p.label_lines.find(key);
    if (known != p.label_lines.end()) {
      error(number, printf_text("label %s defined twice (first at line %d)", name.c_str(),
                           known->second));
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
      case Op::kGosub: out.push_back(in.target); out.push_back(i + 1); break;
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
    for (const std::string& name : p.section_names) written.emplace(lower(name), name);
    for (const auto& [name, index] : p.labels) {
      int32_t line = p.label_lines.at(name);
      const std::string& shown = written.at(name);
      const size_t at = static_cast<size_t>(index);
      if (!reached[at])
        warning(line, printf_text("label %s is never reached", shown.c_str()));
      else if (called[at] && ends[at])
        warning(line, printf_text("subroutine %s can end without return", shown.c_str()));
    }
    std::stable_sort(result_.warnings.begin(), result_.warnings.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  }

  ParseResult result_;
  std::vector<std::pair<int32_t, int32_t>> open_ifs_;  // instruction, line
  std::vector<PendingJump> jumps_;
};

}  // namespace

int variable_slot(std::string_view name) {
  std::string n = lower(name);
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

ParseResult parse_script(std::string_view text) { return Parser().run(text); }

std::vector<std::pair<int32_t, std::string>> played_clips(const Program& program) {
  std::vector<std::pair<int32_t, std::string>> clips;
  for (const Instruction& i : program.code) {
    if (i.op != Op::kPlay) continue;
    const std::string& file = program.texts[static_cast<size_t>(i.text)];
    size_t slash = file.find_last_of('\\');
    clips.push_back({i.line, slash == std::string::npos ? file : file.substr(slash + 1)});
  }
  return clips;
}

std::string diagnostic_text(const std::string& file_name, const Diagnostic& d) {
  return printf_text("%s:%d: %s", file_name.c_str(), d.line, d.what.c_str());
}
