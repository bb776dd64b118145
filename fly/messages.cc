#include "fly/messages.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace norvane {

namespace {

// The message's words in lower case, with the full stops and commas that
// end them dropped; a decimal point inside a number stays.
std::vector<std::string> words_of(const std::string& message) {
  std::vector<std::string> words;
  std::string word;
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
  return static_cast<int32_t>(std::lround(value * 100));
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
  bool is(size_t k, const char* word) const {
    return at_ + k < words_.size() && words_[at_ + k] == word;
  }
  const std::string& at(size_t k) const {
    static const std::string none;
    return at_ + k < words_.size() ? words_[at_ + k] : none;
  }

  std::optional<Order> phrase() {
    using K = Order::Kind;
    if (is(0, "turn") && (is(1, "right") || is(1, "left")) && is(2, "heading")) {
      if (std::optional<int32_t> h = whole(at(3))) {
        int turn = is(1, "right") ? 1 : -1;
        at_ += 4;
        return Order{K::kTurn, *h, turn};
      }
    }
    if (is(0, "turn") && is(1, "to") && is(2, "heading")) {
      if (std::optional<int32_t> h = whole(at(3))) {
        at_ += 4;
        return Order{K::kTurn, *h, 0};
      }
    }
    if (is(0, "until") && is(1, "intercepting") && is(2, "localizer")) {
      at_ += 3;
      return Order{K::kIntercept};
    }
    // "maintain 3000 until established on the localizer": the altitude
    // held is the one assigned before.
    if (is(0, "until") && is(1, "established") && is(2, "on") && is(3, "the") &&
        is(4, "localizer")) {
      at_ += 5;
      return Order{K::kIntercept};
    }
    if (is(0, "cleared") && is(1, "for") && is(3, "approach")) {
      at_ += 4;
      return Order{K::kApproachClearance};
    }
    // "cleared ILS runway 9 approach", "cleared localizer runway 9
    // approach".
    if (is(0, "cleared") && is(2, "runway") && is(4, "approach")) {
      if (std::optional<int32_t> n = whole(at(3))) {
        at_ += 5;
        return Order{K::kApproachClearance, *n};
      }
    }
    // "runway 9, cleared to land".
    if (is(0, "runway") && is(2, "cleared") && is(3, "to") && is(4, "land")) {
      if (std::optional<int32_t> n = whole(at(1))) {
        at_ += 5;
        return Order{K::kClearedToLand, *n};
      }
    }
    // "change to advisory frequency approved, 122.8".
    if (is(0, "change") && is(1, "to") && is(2, "advisory") && is(3, "frequency") &&
        is(4, "approved")) {
      if (std::optional<int32_t> f = frequency(at(5))) {
        at_ += 6;
        return Order{K::kTune, *f};
      }
    }
    if (is(0, "cleared") && is(1, "to") && is(2, "land") && is(3, "runway")) {
      if (std::optional<int32_t> n = whole(at(4))) {
        at_ += 5;
        return Order{K::kClearedToLand, *n};
      }
    }
    if (is(0, "expect") && is(1, "vectors") && is(2, "for") && is(3, "runway")) {
      if (std::optional<int32_t> n = whole(at(4))) {
        at_ += 5;
        return Order{K::kExpectRunway, *n};
      }
    }
    if (is(0, "descend") && is(1, "and") && is(2, "maintain")) {
      if (std::optional<int32_t> a = whole(at(3))) {
        at_ += 4;
        return Order{K::kDescend, *a};
      }
    }
    if (is(0, "radar") && is(1, "contact")) {
      at_ += 2;
      return Order{K::kRadarContact};
    }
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
          return Order{K::kTune, *f};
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
