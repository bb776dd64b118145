#include "import/csv_reader.h"

#include <csv.h>

#include <memory>

#include "text/text_format.h"

namespace norvane {

namespace {

// The bytes read from the file at a time.
constexpr size_t kPiece = 64 * 1024;

// The UTF-8 byte-order mark some programs write before the header line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

const std::string kLongField = printf_text("a field longer than %zu bytes", kCsvFieldBound);

// What the parser's callbacks build: the fields of the row under way, and
// after the header the places of the columns asked for.
class RowBuilder {
 public:
  RowBuilder(const std::string& path, const std::vector<CsvColumn>& columns,
             const CsvRowTaker& take)
      : path_(path), columns_(columns), take_(take) {}

  static void on_field(void* bytes, size_t size, void* self) {
    static_cast<RowBuilder*>(self)->take_field(static_cast<const char*>(bytes), size);
  }

  static void on_row_end(int, void* self) { static_cast<RowBuilder*>(self)->end_row(); }

  bool wants_more() const { return status_.ok() && !stopped_; }
  bool saw_header() const { return have_header_; }
  const Status& status() const { return status_; }

  // The field under way, not yet ended, as the parser holds it.
  void check_open_field(size_t held) {
    if (held > kCsvFieldBound && wants_more()) beyond_bound(kLongField);
  }

 private:
  // The row under way holds `what`.
  void beyond_bound(const std::string& what) {
    status_ = Status::failed(
        printf_text("%s row %zu holds %s, which no OurAirports file has: check that it is one",
                    path_.c_str(), number_ + 1, what.c_str()));
  }

  void take_field(const char* bytes, size_t size) {
    if (!wants_more()) return;
    row_bytes_ += size;
    if (size > kCsvFieldBound) return beyond_bound(kLongField);
    if (fields_.size() == kCsvFieldsPerRowBound)
      return beyond_bound(printf_text("more than %zu fields", kCsvFieldsPerRowBound));
    if (row_bytes_ > kCsvRowBound)
      return beyond_bound(printf_text("more than %zu bytes", kCsvRowBound));
    fields_.emplace_back(bytes, size);
  }

  void end_row() {
    if (!wants_more()) return;
    ++number_;
    if (!have_header_) {
      take_header();
    } else {
      row_.assign(columns_.size(), std::string_view());
      for (size_t k = 0; k < columns_.size(); ++k)
        if (places_[k] < fields_.size()) row_[k] = fields_[places_[k]];
      stopped_ = !take_(row_, number_);
    }
    fields_.clear();
    row_bytes_ = 0;
  }

  void take_header() {
    have_header_ = true;
    for (const CsvColumn& column : columns_) {
      size_t place = 0;
      while (place < fields_.size() && fields_[place] != column.name) ++place;
      if (place == fields_.size() && column.required) {
        status_ = Status::failed(
            printf_text("%s has no column \"%s\" in its header line", path_.c_str(), column.name));
        return;
      }
      // A column the file lacks is found in no row.
      places_.push_back(place == fields_.size() ? SIZE_MAX : place);
    }
  }

  const std::string& path_;
  const std::vector<CsvColumn>& columns_;
  const CsvRowTaker& take_;
  std::vector<std::string> fields_;
  std::vector<size_t> places_;
  CsvRow row_;
  size_t number_ = 0;     // of the rows ended
  size_t row_bytes_ = 0;  // of the fields of the row under way
  bool have_header_ = false;
  bool stopped_ = false;
  Status status_;
};

struct ParserDeleter {
  void operator()(csv_parser* parser) const {
    csv_free(parser);
    delete parser;
  }
};

}  // namespace

Status read_csv(DiskInterface& disk, const std::string& path, const std::vector<CsvColumn>& columns,
                const CsvRowTaker& take) {
  Status status;
  std::unique_ptr<ReadableFile> file = disk.open_file(path, &status);
  if (!file) {
    const std::string reason = path + ": " + status.reason();
    return status.is_missing() ? Status::missing(reason) : Status::failed(reason);
  }
  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0)
    return Status::failed(path + ": no memory for the CSV reader");
  RowBuilder rows(path, columns, take);
  std::string piece(kPiece, '\0');
  size_t held = 0;       // bytes read into the piece and not yet parsed
  size_t total = 0;      // bytes read from the file
  bool at_start = true;  // where a byte-order mark may stand
  for (;;) {
    size_t got = 0;
    status = file->read(piece.data() + held, piece.size() - held, &got);
    if (!status.ok()) return Status::failed(path + ": " + status.reason());
    held += got;
    total += got;
    if (total > kCsvFileBound)
      return Status::failed(printf_text(
          "%s is larger than %zu MB, which no OurAirports file is: check that it is one",
          path.c_str(), kCsvFileBound / (1024 * 1024)));
    // The file's first bytes wait until they could hold a whole mark.
    if (at_start && got != 0 && held < kByteOrderMark.size()) continue;
    if (held == 0) break;
    std::string_view bytes(piece.data(), held);
    if (at_start && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    at_start = false;
    held = 0;
    const size_t parsed = csv_parse(parser.get(), bytes.data(), bytes.size(), RowBuilder::on_field,
                                    RowBuilder::on_row_end, &rows);
    rows.check_open_field(parser->entry_pos);
    // Rows after the one the taker stopped at are no concern of its.
    if (!rows.wants_more()) return rows.status();
    if (parsed != bytes.size())
      return Status::failed(printf_text("%s is no CSV file: %s", path.c_str(),
                                        csv_strerror(csv_error(parser.get()))));
  }
  if (csv_fini(parser.get(), RowBuilder::on_field, RowBuilder::on_row_end, &rows) != 0)
    return Status::failed(
        printf_text("%s is no CSV file: %s", path.c_str(), csv_strerror(csv_error(parser.get()))));
  if (!rows.status().ok()) return rows.status();
  if (!rows.saw_header()) return Status::failed(path + " is empty: it has no header line");
  return Status();
}

}  // namespace norvane
