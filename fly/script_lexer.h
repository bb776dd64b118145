// The words of one line of an adventure text, and the cursor a statement
// is read with: numbers in their 16 bits, frequencies with two decimals,
// variables by name, and the reason a broken line gives.
#ifndef NORVANE_FLY_SCRIPT_LEXER_H_
#define NORVANE_FLY_SCRIPT_LEXER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

enum class TokenKind { kWord, kString, kPunct, kEnd };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;
  bool blank_before = false;  // a blank or tab stands between it and the token before
};

// Splits one line into words (letters, digits, '_' and '.'), quoted
// strings (a backslash stands as written), ":=" and single punctuation;
// nothing for a line with an unclosed string or a character no token holds.
std::optional<std::vector<Token>> lex_line(std::string_view line);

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
    if (peek().kind == TokenKind::kPunct && peek().text == p) return ++at_, true;
    return false;
  }
  std::optional<std::string> word() {
    if (peek().kind != TokenKind::kWord) return std::nullopt;
    return tokens_[at_++].text;
  }
  std::optional<std::string> string() {
    if (peek().kind != TokenKind::kString) return std::nullopt;
    return tokens_[at_++].text;
  }
  // A whole number with an optional minus sign, from -32768 to 65535, read
  // as its 16 bits: 40000 stands for -25536 and 65535 for -1, in every
  // statement and test alike.
  std::optional<int32_t> integer();
  // A frequency written with two decimals, such as 124.35, in hundredths.
  std::optional<int32_t> hundredths();
  std::optional<uint8_t> variable();
  // The arguments between the parentheses ahead (the opening one already
  // read): how many, counted by their commas; 0 for none.
  int argument_count() const;
  // Whether a blank stands before any of the tokens from `from` to here.
  bool blank_since(size_t from) const;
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

}  // namespace norvane

#endif  // NORVANE_FLY_SCRIPT_LEXER_H_
