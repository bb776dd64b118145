#include "fly/messages.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace norvane {

namespace {

// The message's words in lower case, with the full stops and commas that
// end them dropped; a decimal point inside a number stays.
std::vector<std::string> words_of(const std::string& message) {
  std::vector<std::string> words;
  std::string word;
  // Ends the current word, if there is one; runs of spaces and words of bare punctuation add
  // nothing. "124.35." becomes "124.35".
  auto finish = [&] {
    while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.pop_back();
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : message) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      finish();
    } else {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  finish();
  return words;
}

// A number only if it takes up the entire word, read in base 10 so that "090" is 90. The empty
// word is refused first, because strtol would leave it looking like a valid 0.
std::optional<int32_t> whole(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<int32_t> frequency(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(word.c_str(), &end);
  if (*end != '\0' || value <= 0) return std::nullopt;
  // In hundredths, as Aircraft::frequency holds it: 124.35 gives 12435. Rounded, because the
  // product can fall just short of the whole number.
  return static_cast<int32_t>(std::lround(value * 100));
}

// A phrase the pilot knows: its words in order, "#" where a whole number
// stands, "%" a frequency and "*" any one word, and the order it gives,
// with the number for its value.
struct Phrase {
  std::vector<std::string_view> words;
  Order::Kind kind;
  int turn = 0;
};

const std::vector<Phrase>& known_phrases() {
  using K = Order::Kind;
  static const std::vector<Phrase> phrases = {
      {{"turn", "right", "heading", "#"}, K::kTurn, 1},
      {{"turn", "left", "heading", "#"}, K::kTurn, -1},
      {{"turn", "to", "heading", "#"}, K::kTurn},
      {{"until", "intercepting", "localizer"}, K::kIntercept},
      // "maintain 3000 until established on the localizer": the altitude
      // held is the one assigned before.
      {{"until", "established", "on", "the", "localizer"}, K::kIntercept},
      {{"cleared", "for", "*", "approach"}, K::kApproachClearance},
      // "cleared ILS runway 9 approach", "cleared localizer runway 9
      // approach".
      {{"cleared", "*", "runway", "#", "approach"}, K::kApproachClearance},
      // "runway 9, cleared to land".
      {{"runway", "#", "cleared", "to", "land"}, K::kClearedToLand},
      // "change to advisory frequency approved, 122.8".
      {{"change", "to", "advisory", "frequency", "approved", "%"}, K::kTune},
      {{"cleared", "to", "land", "runway", "#"}, K::kClearedToLand},
      {{"expect", "vectors", "for", "runway", "#"}, K::kExpectRunway},
      {{"descend", "and", "maintain", "#"}, K::kDescend},
      {{"radar", "contact"}, K::kRadarContact},
  };
  return phrases;
}

class Reader {
 public:
  explicit Reader(std::vector<std::string> words) : words_(std::move(words)) {}

  std::vector<Order> orders() {
    std::vector<Order> out;
    while (at_ < words_.size()) {
      size_t start = at_;
      if (std::optional<Order> order = phrase()) {
        out.push_back(*order);
      } else {
        at_ = start + 1;  // a word that starts no phrase: call sign, name
      }
    }
    return out;
  }

 private:
  bool is(size_t k, std::string_view word) const {
    return at_ + k < words_.size() && words_[at_ + k] == word;
  }
  const std::string& at(size_t k) const {
    static const std::string none;
    return at_ + k < words_.size() ? words_[at_ + k] : none;
  }

  // The order of `p` when the words from here are it, read past them.
  std::optional<Order> read(const Phrase& p) {
    Order order{p.kind, 0, p.turn};
    for (size_t k = 0; k < p.words.size(); ++k) {
      const std::string_view word = p.words[k];
      if (word == "#" || word == "%") {
        const std::optional<int32_t> n = word == "#" ? whole(at(k)) : frequency(at(k));
        if (!n) return std::nullopt;
        order.value = *n;
      } else if (word != "*" && !is(k, word)) {
        return std::nullopt;
      }
    }
    at_ += p.words.size();
    return order;
  }

  std::optional<Order> phrase() {
    for (const Phrase& p : known_phrases())
      if (std::optional<Order> order = read(p)) return order;
    // "contact Chicago approach on 124.35", "contact O'hare tower on
    // 120.75", "contact O'hare tower 120.75": a facility named in one or a
    // few words, then the frequency, "on" before it or not.
    if (is(0, "contact")) {
      for (size_t k = 1; k <= 4; ++k) {
        if (!is(k, "approach") && !is(k, "tower") && !is(k, "unicom") && !is(k, "departure") &&
            !is(k, "center"))
          continue;
        const size_t on = is(k + 1, "on") ? 1 : 0;
        if (std::optional<int32_t> f = frequency(at(k + 1 + on))) {
          at_ += k + 2 + on;
          return Order{Order::Kind::kTune, *f};
        }
      }
    }
    return std::nullopt;
  }

  std::vector<std::string> words_;
  size_t at_ = 0;
};

}  // namespace

std::vector<Order> read_message(const std::string& message) {
  return Reader(words_of(message)).orders();
}

}  // namespace norvane
