/*
 * Turns typed bytes into edits of one line and into the bytes that redraw it. Each byte goes first
 * to an escape sequence under way, then to a UTF-8 character still incomplete, and only then
 * counts as a key. Every change of the text ends in replace and every cursor move in move_to or
 * replace, which keep cursor_ and the screen in step. Characters are measured by next, and
 * previous and columns build on it, so all three agree on where a character starts.
 */
#include "text/line_editor.h"

namespace norvane {

namespace {

constexpr char kEscape = '\x1b';

// Ctrl with a letter sends the letter's low five bits: 'A' is 0x41 and gives 0x01, 'K' is 0x4b and
// gives 0x0b.
char control(char letter) { return static_cast<char>(letter & 0x1f); }

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

// How many bytes the UTF-8 character that starts with `byte` has.
size_t utf8_length(char byte) {
  unsigned char b = static_cast<unsigned char>(byte);
  if (b >= 0xf0) return 4;
  if (b >= 0xe0) return 3;
  if (b >= 0xc0) return 2;
  // A stray continuation byte counts as a character of its own.
  return 1;
}

// The bytes that show `text` on the screen: a tab as one blank.
std::string shown(const std::string& text, size_t from, size_t to) {
  std::string bytes = text.substr(from, to - from);
  for (char& c : bytes)
    if (c == '\t') c = ' ';
  return bytes;
}

}  // namespace

LineEditor::State LineEditor::take(char byte, std::string* screen) {
  if (!sequence_.empty()) return take_sequence(byte, screen);
  if (!pending_.empty() && is_continuation(byte)) {
    pending_.push_back(byte);
    if (pending_.size() == utf8_length(pending_[0])) insert_pending(screen);
    return State::kEditing;
  }
  // Any other byte ends an unfinished character, which must go in before the key acts on the line
  // and the cursor.
  insert_pending(screen);

  unsigned char b = static_cast<unsigned char>(byte);
  if (byte == '\n' || byte == '\r') {
    move_to(line_.size(), screen);
    screen->push_back('\n');
    return State::kLineDone;
  }
  // A key turned off is 0, so without the first test a typed NUL byte would act as that key.
  if (byte != 0 && byte == keys_.end_of_file) {
    if (line_.empty()) return State::kEnded;
    if (cursor_ < line_.size()) replace(cursor_, next(cursor_), "", cursor_, screen);
    return State::kEditing;
  }
  if ((byte != 0 && byte == keys_.erase) || byte == '\x7f' || byte == '\b') {
    if (cursor_ > 0) {
      size_t start = previous(cursor_);
      replace(start, cursor_, "", start, screen);
    }
    return State::kEditing;
  }
  if (byte != 0 && byte == keys_.kill) {
    replace(0, cursor_, "", 0, screen);
    return State::kEditing;
  }
  if (byte != 0 && byte == keys_.word_erase) {
    // Blanks before the cursor go first, then the word before them: "a b " with the cursor at the
    // end becomes "a ".
    size_t start = cursor_;
    while (start > 0 && (line_[start - 1] == ' ' || line_[start - 1] == '\t')) --start;
    while (start > 0 && line_[start - 1] != ' ' && line_[start - 1] != '\t')
      start = previous(start);
    replace(start, cursor_, "", start, screen);
    return State::kEditing;
  }
  if (byte == control('A')) move_to(0, screen);
  if (byte == control('E')) move_to(line_.size(), screen);
  if (byte == control('B') && cursor_ > 0) move_to(previous(cursor_), screen);
  if (byte == control('F') && cursor_ < line_.size()) move_to(next(cursor_), screen);
  if (byte == control('K')) replace(cursor_, line_.size(), "", cursor_, screen);
  if (byte == kEscape) {
    sequence_.push_back(byte);
    return State::kInSequence;
  }
  // The control keys above fall through to here and are below 0x20, so none of them is inserted.
  if (byte == '\t' || (b >= 0x20 && b != 0x7f && b < 0xc0)) insert(std::string(1, byte), screen);
  if (b >= 0xc0) pending_.push_back(byte);
  return State::kEditing;
}

// ESC [ then parameters and one final character (ESC [ 3 ~, ESC [ 1 ; 5 D),
// ESC O then one character, or ESC and one other key (Alt and that key).
LineEditor::State LineEditor::take_sequence(char byte, std::string* screen) {
  sequence_.push_back(byte);
  unsigned char b = static_cast<unsigned char>(byte);
  bool csi = sequence_[1] == '[';
  if (sequence_.size() == 2 && (csi || byte == 'O')) return State::kInSequence;
  // A byte from 0x40 to 0x7e ends the sequence; the bound of 32 bytes ends one in which none
  // comes, and it then does nothing.
  if (csi && (b < 0x40 || b > 0x7e) && sequence_.size() < 32) return State::kInSequence;

  char final = sequence_.back();
  bool known = csi || sequence_[1] == 'O';
  // The first parameter: "3" in ESC [ 3 ~, "1" in ESC [ 1 ; 5 D.
  std::string parameters = sequence_.substr(2, sequence_.size() - 3);
  std::string parameter = csi ? parameters.substr(0, parameters.find(';')) : "";
  sequence_.clear();
  if (!known) return State::kEditing;
  if (final == 'D' && cursor_ > 0) move_to(previous(cursor_), screen);
  if (final == 'C' && cursor_ < line_.size()) move_to(next(cursor_), screen);
  if (final == 'H' || (final == '~' && (parameter == "1" || parameter == "7"))) move_to(0, screen);
  if (final == 'F' || (final == '~' && (parameter == "4" || parameter == "8")))
    move_to(line_.size(), screen);
  if (final == '~' && parameter == "3" && cursor_ < line_.size())
    replace(cursor_, next(cursor_), "", cursor_, screen);
  return State::kEditing;
}

void LineEditor::insert(const std::string& bytes, std::string* screen) {
  // A character goes in whole or not at all: two bytes do not fit after 4094.
  if (line_.size() + bytes.size() > kMaxLine) return;
  replace(cursor_, cursor_, bytes, cursor_ + bytes.size(), screen);
}

// A character cut short by another key goes in as far as it came.
void LineEditor::insert_pending(std::string* screen) {
  if (pending_.empty()) return;
  std::string bytes;
  bytes.swap(pending_);
  insert(bytes, screen);
}

size_t LineEditor::next(size_t position) const {
  size_t length = utf8_length(line_[position]);
  // Stops early at a byte that continues nothing, so 0xe9 before an 'a' is one character of one
  // byte.
  size_t end = position + 1;
  while (end < line_.size() && end - position < length && is_continuation(line_[end])) ++end;
  return end;
}

size_t LineEditor::previous(size_t position) const {
  size_t start = 0;
  for (size_t at = 0; at < position; at = next(at)) start = at;
  return start;
}

size_t LineEditor::columns(size_t from, size_t to) const {
  size_t count = 0;
  for (size_t at = from; at < to; at = next(at)) ++count;
  return count;
}

void LineEditor::move_to(size_t position, std::string* screen) {
  if (position < cursor_)
    screen->append(columns(position, cursor_), '\b');
  else
    screen->append(shown(line_, cursor_, position));
  cursor_ = position;
}

void LineEditor::replace(size_t begin, size_t end, const std::string& with, size_t cursor,
                         std::string* screen) {
  // The move must come before line_ changes, as its columns are counted in the old text.
  move_to(begin, screen);
  size_t removed = columns(begin, end);
  line_.replace(begin, end - begin, with);
  size_t added = columns(begin, begin + with.size());
  // Redrawn from the change to the end, with blanks over what the line lost.
  screen->append(shown(line_, begin, line_.size()));
  // Deleting x from "oxrd" redraws "rd", adds one blank over the old d and then sends three
  // backspaces, back to the r.
  size_t blanks = removed > added ? removed - added : 0;
  screen->append(blanks, ' ');
  screen->append(columns(cursor, line_.size()) + blanks, '\b');
  cursor_ = cursor;
}

}  // namespace norvane
