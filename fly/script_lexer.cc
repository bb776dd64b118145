/*
 * Turns one line of text into tokens and reads numbers, frequencies and variables from them. The
 * splitter gives the whole line or nothing, so a line is not read in part. The cursor holds a
 * reference to the token vector, which must outlive it, and moves on as tokens are taken. A number
 * reader that fails does not put back a minus sign it has already taken.
 */
#include "fly/script_lexer.h"

#include <cctype>

#include "fly/program.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// Digits alone pass, so a sign, a point or an empty text is refused; hundredths() relies on this
// before std::stoi.
bool is_integer_text(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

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
      tokens.push_back({TokenKind::kWord, std::string(line.substr(start, i - start)), blank});
    } else if (c == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      tokens.push_back({TokenKind::kString, std::string(line.substr(i + 1, end - i - 1)), blank});
      i = end + 1;
    } else if (c == ':' && i + 1 < line.size() && line[i + 1] == '=') {
      // Tried before the single characters, or the ':' of := would become a token of its own.
      tokens.push_back({TokenKind::kPunct, ":=", blank});
      i += 2;
    } else if (std::string_view("():,+-*/").find(c) != std::string_view::npos) {
      tokens.push_back({TokenKind::kPunct, std::string(1, c), blank});
      ++i;
    } else {
      return std::nullopt;
    }
    blank = false;
  }
  return tokens;
}

std::optional<int32_t> Cursor::integer() {
  bool negative = punct("-");
  if (peek().kind != TokenKind::kWord) return std::nullopt;
  if (!is_integer_text(peek().text)) {
    // A word that begins as a number, such as 1.5, .5 or 3x, is a number
    // written wrong rather than a name.
    const std::string& word = peek().text;
    // A leading point is stepped over: .5 is tested at its 5 and gets a message, while a lone
    // point gets none.
    const size_t digit = word.front() == '.' ? 1 : 0;
    if (digit >= word.size() || !std::isdigit(static_cast<unsigned char>(word[digit])))
      return std::nullopt;
    return fail_number(
        printf_text("%s%s is not a whole number", negative ? "-" : "", peek().text.c_str()));
  }
  const std::string& digits = tokens_[at_++].text;
  last_number_ = (negative ? "-" : "") + digits;
  int64_t value = 0;
  // Stopping above 65536 keeps a long run of digits from overflowing: twenty nines leave the loop
  // at 99999.
  for (char c : digits)
    if ((value = value * 10 + (c - '0')) > 65536) break;  // out of range either way
  if (negative) value = -value;
  if (value < -32768 || value > 65535)
    return fail_number(printf_text("%s is out of range: a number runs from -32768 to 65535",
                                   last_number_.c_str()));
  // The low 16 bits are kept and read with a sign: 40000 becomes 40000 - 65536 = -25536.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value)));
}

std::optional<int32_t> Cursor::hundredths() {
  // norvane writes a description's negative frequency as it is, com(-5.00):
  // a frequency no radio is tuned to.
  const int32_t sign = punct("-") ? -1 : 1;
  const std::string& text = peek().text;
  size_t point = text.find('.');
  // For 124.35 the point is at 3 and the length must be 6.
  if (peek().kind != TokenKind::kWord || point == std::string::npos || point == 0 || point > 4 ||
      text.size() != point + 3 || !is_integer_text(text.substr(0, point)) ||
      !is_integer_text(text.substr(point + 1)))
    return fail_number("a frequency is written with two decimals, such as 124.35");
  ++at_;
  return sign * (std::stoi(text.substr(0, point)) * 100 + std::stoi(text.substr(point + 1)));
}

std::optional<uint8_t> Cursor::variable() {
  if (peek().kind != TokenKind::kWord) return std::nullopt;
  int slot = variable_slot(peek().text);
  if (slot < 0) return std::nullopt;
  ++at_;
  return static_cast<uint8_t>(slot);
}

int Cursor::argument_count() const {
  int count = 0, depth = 0;
  bool empty = true;
  for (size_t k = at_; k < tokens_.size(); ++k) {
    const Token& t = tokens_[k];
    if (t.kind == TokenKind::kPunct && t.text == "(") ++depth;
    // A ')' at depth 0 closes the list itself; a deeper one only lowers the depth, so commas in
    // nested parentheses are not counted.
    if (t.kind == TokenKind::kPunct && t.text == ")" && depth-- == 0) break;
    if (depth == 0 && t.kind == TokenKind::kPunct && t.text == ",") ++count;
    empty = false;
  }
  return empty ? 0 : count + 1;
}

bool Cursor::blank_since(size_t from) const {
  // The blank before the token at `from` itself is not counted.
  for (size_t k = from + 1; k < at_ && k < tokens_.size(); ++k)
    if (tokens_[k].blank_before) return true;
  return false;
}

}  // namespace norvane
