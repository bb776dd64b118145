/*
 * Runs read_csv on f.csv, whose bytes a test sets in a MemoryDisk, and compares the rows, the
 * Status or the row numbers that come back. Most tests go through rows_of, which gathers the rows
 * as strings; the numbering test passes a taker of its own.
 */
#include "import/csv_reader.h"

#include <gtest/gtest.h>

#include "testing/memory_disk.h"

namespace norvane {

namespace {

std::vector<std::vector<std::string>> rows_of(MemoryDisk& disk,
                                              const std::vector<CsvColumn>& columns, Status* status,
                                              size_t stop_after = SIZE_MAX) {
  std::vector<std::vector<std::string>> rows;
  *status = read_csv(disk, "f.csv", columns, [&](const CsvRow& row, size_t) {
    // The row's views point into the builder's fields, which are cleared once the taker returns,
    // so the values are copied here.
    rows.emplace_back(row.begin(), row.end());
    return rows.size() < stop_after;
  });
  return rows;
}

TEST(CsvReader, FindsColumnsByNameWithQuotingAndEitherLineEnd) {
  MemoryDisk disk;
  struct Case {
    const char* line_end;
    const char* before;  // the header line: nothing, or a byte-order mark
  };
  for (const Case& c : {Case{"\n", ""}, Case{"\r\n", ""}, Case{"\r\n", "\xEF\xBB\xBF"}}) {
    const std::string eol = c.line_end;
    // With the first header field quoted, a byte-order mark left in place would put a quote inside
    // an unquoted field, which CSV_STRICT refuses.
    disk.files["f.csv"] = c.before + ("\"id\",\"name\",\"ident\"" + eol) +
                          "1,\"O'Hare, \"\"big\"\"\",KORD" + eol + "2,\"two" + eol +
                          "lines\",\"K3CK\"" + eol;
    Status status;
    auto rows = rows_of(disk, {{"ident"}, {"name"}, {"missing", false}, {"id"}}, &status);
    ASSERT_TRUE(status.ok()) << status.reason();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"KORD", "O'Hare, \"big\"", "", "1"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"K3CK", "two" + eol + "lines", "", "2"}));
  }
}

TEST(CsvReader, StopsWhenTold) {
  MemoryDisk disk;
  std::string text = "a\n";
  // The stop falls within the first 64 KB piece; the rows left in that piece still reach end_row,
  // which drops them.
  for (int k = 0; k < 100000; ++k) text += std::to_string(k) + "\n";
  disk.files["f.csv"] = text;
  Status status;
  auto rows = rows_of(disk, {{"a"}}, &status, 3);
  EXPECT_TRUE(status.ok());
  EXPECT_EQ(rows.size(), 3u);
  // What lies beyond the row it stopped at is none of the reader's concern.
  for (const char* after : {"\"x\"y\n", "\"open"}) {
    // The bytes after row 2 lie in the same piece and go through the same csv_parse call, so the
    // broken quote or the overlong field is met and must not turn the status into a failure.
    disk.files["f.csv"] = std::string("a\n1\n") + after + std::string(kCsvFieldBound + 1, 'z');
    rows = rows_of(disk, {{"a"}}, &status, 1);
    EXPECT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(rows.size(), 1u);
  }
}

TEST(CsvReader, NamesTheFileInEveryFailure) {
  MemoryDisk disk;
  Status status;
  rows_of(disk, {{"a"}}, &status);
  EXPECT_TRUE(status.is_missing());
  EXPECT_EQ(status.reason(), "f.csv: No such file or directory");

  disk.files["f.csv"] = "b,c\n1,2\n";
  rows_of(disk, {{"a"}}, &status);
  EXPECT_EQ(status.reason(), "f.csv has no column \"a\" in its header line");

  // The quote never closes, so the parser takes every byte and the failure comes from csv_fini,
  // under CSV_STRICT_FINI.
  disk.files["f.csv"] = "a\n\"open\n";
  rows_of(disk, {{"a"}}, &status);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.reason().rfind("f.csv is no CSV file", 0), 0u) << status.reason();

  disk.files["f.csv"] = "";
  rows_of(disk, {{"a"}}, &status);
  EXPECT_EQ(status.reason(), "f.csv is empty: it has no header line");

  disk.files["f.csv"] = "a\n1\n";
  disk.unreadable.insert("f.csv");
  rows_of(disk, {{"a"}}, &status);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.reason().rfind("f.csv: ", 0), 0u) << status.reason();
}

// Bytes that no OurAirports file holds end the read at the first field,
// row or file beyond its bound, naming the row.
TEST(CsvReader, EndsAtTheFirstBoundPassed) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  const std::string header = "a,b\n1,2\n";
  // The zero bytes end no field, so check_open_field finds them; the quoted x's end theirs and
  // take_field refuses it. Of the many commas' fields the 257th is refused, while 255 commas and a
  // line end make 256 and pass. Blank lines make no rows, so the last case meets the file's bound
  // alone.
  const Case cases[] = {
      {std::string(kCsvFieldBound + 1, '\0'),
       "f.csv row 1 holds a field longer than 16384 bytes, which no OurAirports file has: check "
       "that it is one"},
      {header + "\"" + std::string(kCsvFieldBound + 1, 'x') + "\"\n",
       "f.csv row 3 holds a field longer than 16384 bytes, which no OurAirports file has: check "
       "that it is one"},
      {header + std::string(1 << 20, ','),
       "f.csv row 3 holds more than 256 fields, which no OurAirports file has: check that it is "
       "one"},
      {header + std::string(kCsvFieldsPerRowBound - 1, ',') + "\n", ""},
      {header +
           [] {
             // Each field is just within its own bound; 16 of them make 262,144 bytes, the row's
             // bound exactly, and the 17th passes it.
             std::string row;
             for (int k = 0; k < 20; ++k) row += std::string(kCsvFieldBound, 'y') + ",";
             return row;
           }(),
       "f.csv row 3 holds more than 262144 bytes, which no OurAirports file has: check that it is "
       "one"},
      {header + std::string(kCsvFileBound, '\n'),
       "f.csv is larger than 64 MB, which no OurAirports file is: check that it is one"},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    disk.files["f.csv"] = c.bytes;
    Status status;
    rows_of(disk, {{"a"}}, &status);
    EXPECT_EQ(status.reason(), c.reason);
  }
}

TEST(CsvReader, NumbersTheRowsFromTheHeader) {
  MemoryDisk disk;
  // The line end inside quotes starts no row: the quoted value is row 2, and the 2 on the fourth
  // line is row 3.
  disk.files["f.csv"] = "a\n\"x\ny\"\n2\n";
  std::vector<size_t> numbers;
  ASSERT_TRUE(read_csv(disk, "f.csv", {{"a"}}, [&](const CsvRow&, size_t number) {
                numbers.push_back(number);
                return true;
              }).ok());
  EXPECT_EQ(numbers, (std::vector<size_t>{2, 3}));
}

}  // namespace

}  // namespace norvane
