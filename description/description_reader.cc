#include "description/description_reader.h"

#include <string>

#include "description/number_text.h"
#include "platform/stop.h"

namespace {

// The name of a field as the stop texts give it: "heading of runway entry
// 2", "fix bearing 3", "second ring". It is only spelled out when a stop
// needs it.
struct Field {
  const char* name;
  int number = 0;                 // a fix's number, after the name
  int runway = 0;                 // the runway entry the field belongs to
  const char* ordinal = nullptr;  // "first" or "second", before the name

  std::string text() const {
    std::string text;
    if (ordinal) text.append(ordinal).append(" ");
    text.append(name);
    if (number) text.append(" ").append(std::to_string(number));
    if (runway) text.append(" of runway entry ").append(std::to_string(runway));
    return text;
  }
};

// No field is ever written longer than a real number with two decimals at
// its longest (309 digits before the point); a longer token is a damaged
// field.
constexpr size_t kLongestField = 320;

// A text held whole, as a file.
class TextFile : public ReadableFile {
 public:
  explicit TextFile(const std::string& text) : text_(text) {}

  size_t read(char* buffer, size_t size) override {
    size_t piece = text_.copy(buffer, size, at_);
    at_ += piece;
    return piece;
  }
  bool regular() const override { return true; }
  std::string failure() const override { return ""; }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

// The file as a stream of blank-separated tokens; line ends count as blanks.
class TokenReader {
 public:
  TokenReader(ReadableFile& file, const std::string& file_name)
      : file_(file), file_name_(file_name) {}

  int16_t integer(const Field& field) { return number(field, parse_integer16); }
  double real(const Field& field) { return number(field, parse_real); }
  float single(const Field& field) { return number(field, parse_single); }

  // A double quote would end the adventure's print line that the name
  // stands in.
  std::string name(const Field& field) {
    std::string token = next(field);
    if (token.size() > kMaxNameLength || token.find('"') != std::string::npos) bad(field);
    return token;
  }

 private:
  template <typename T>
  T number(const Field& field, bool (*parse)(const std::string&, T*)) {
    T value = 0;
    if (!parse(next(field), &value)) bad(field);
    return value;
  }

  std::string next(const Field& field) {
    int c = get();
    while (c != kEnd && is_blank(static_cast<char>(c))) c = get();
    if (c == kEnd)
      stop_with("\nDescription file %s ends before the %s.\nStop.\n",
                file_name_.c_str(), field.text().c_str());
    std::string token;
    for (; c != kEnd && !is_blank(static_cast<char>(c)); c = get()) {
      if (token.size() == kLongestField) bad(field);
      token.push_back(static_cast<char>(c));
    }
    return token;
  }

  // The next character of the text, or kEnd; a file that cannot be read
  // stops the run.
  int get() {
    for (;;) {
      if (at_ == size_) {
        if (ended_) return kEnd;
        size_ = file_.read(buffer_, sizeof buffer_);
        at_ = 0;
        if (size_ == 0) {
          ended_ = true;
          if (!file_.failure().empty())
            stop_failed(printf_text("\nDescription file %s cannot be read.\nStop.\n",
                               file_name_.c_str()),
                        file_name_, file_.failure());
          return kEnd;
        }
      }
      char c = buffer_[at_++];
      if (c == '\r') continue;
      if (c == '\x1a') {
        ended_ = true;
        at_ = size_ = 0;
        return kEnd;
      }
      return static_cast<unsigned char>(c);
    }
  }

  [[noreturn]] void bad(const Field& field) {
    stop_with("\nDescription file %s has a bad %s.\nStop.\n",
              file_name_.c_str(), field.text().c_str());
  }

  // The blanks of the C locale.
  static bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  }

  static constexpr int kEnd = -1;

  ReadableFile& file_;
  const std::string& file_name_;
  char buffer_[4096];
  size_t at_ = 0, size_ = 0;
  bool ended_ = false;
};

}  // namespace

AirportDescription read_description(const std::string& text,
                                    const std::string& file_name,
                                    Console& console) {
  TextFile file(text);
  return read_description(file, file_name, console);
}

AirportDescription read_description(ReadableFile& source, const std::string& file_name,
                                    Console& console) {
  TokenReader file(source, file_name);
  AirportDescription d;
  // A coordinate is held as the low 16 bits of its value, so -25536 and
  // 40000 both give 40000.
  d.north = static_cast<uint16_t>(file.integer({"north coordinate"}));
  d.east = static_cast<uint16_t>(file.integer({"east coordinate"}));
  d.approach_frequency = file.real({"approach frequency"});
  d.approach_name = file.name({"approach name"});
  d.tower_frequency = file.real({"tower frequency"});
  d.has_tower = file.integer({"tower flag"});
  d.airport_name = file.name({"airport name"});

  std::array<float, 3> distances = {}, bearings = {};
  for (int k = 1; k <= 3; ++k)
    distances[k - 1] = file.single({"fix distance", k});
  for (int k = 1; k <= 3; ++k)
    bearings[k - 1] = file.single({"fix bearing", k});
  d.fix_table = mirrored_fix_table(distances, bearings);

  static const char* const kOrdinal[] = {"first", "second"};
  for (int k = 0; k < 2; ++k) {
    d.altitudes[k].altitude = file.integer({"altitude", 0, 0, kOrdinal[k]});
    d.altitudes[k].ring = file.integer({"ring", 0, 0, kOrdinal[k]});
  }
  d.variation = file.integer({"magnetic variation"});
  d.runway_count = file.integer({"runway count"});

  // The stop texts stand word for word as earlier versions printed them,
  // the missing line end before "Duplicate" included: users' scripts look
  // for them.
  if (d.runway_count > kMaxRunways) stop("\nMaximum of 30 runways.\nStop.\n");
  if (d.runway_count < 1) stop("\nMinimum of 1 runway.\nStop.\n");
  console.write(printf_text("\nVariation is %d degrees.\n%d runways.\n", d.variation,
                       d.runway_count));

  for (int k = 1; k <= d.runway_count; ++k) {
    RunwayEntry& runway = d.runways[k - 1];
    runway.number = file.integer({"number", 0, k});
    runway.heading = file.integer({"heading", 0, k});
    runway.type = file.integer({"approach type", 0, k});
    // The true heading: 16-bit signed sum, not brought back into 0 to 359.
    runway.heading = wrap16(runway.heading + d.variation);
    if (k > 1) {
      int16_t previous = d.runways[k - 2].heading;
      if (runway.heading < previous)
        stop("\nRunways must be entered in ascending numerical order by "
             "heading.\nStop.\n");
      if (runway.heading == previous) stop("Duplicate runway entry.\nStop.\n");
    }
    // A runway's sections are labelled by its number, so two approaches to
    // one runway would define the same labels twice.
    for (int earlier = 1; earlier < k; ++earlier)
      if (d.runways[earlier - 1].number == runway.number)
        stop_with("\nDescription file %s has two approaches to runway %d.\nStop.\n",
                  file_name.c_str(), runway.number);
    if (approach_word(runway.type) == nullptr)
      stop_with("\nUnknown approach type %d for runway %d.\nStop.\n",
                runway.type, runway.number);
    console.write(printf_text("%d %d\n", runway.number, runway.heading));
  }
  return d;
}
