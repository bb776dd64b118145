// One answer line typed at a terminal, edited as a shell edits its command
// line: the cursor moves left and right, to the start and the end, and a
// character goes in or out where it stands. The editor takes the terminal's
// bytes one at a time and gives back the bytes that show each change. It
// draws relative to the cursor with the line's own characters, blanks and
// backspaces alone, so the prompt before the line is never touched and any
// terminal shows it. A character takes one column: the bytes of a UTF-8
// character move together, and a tab shows as a blank.
#ifndef NORVANE_TEXT_LINE_EDITOR_H_
#define NORVANE_TEXT_LINE_EDITOR_H_

#include <cstddef>
#include <string>

namespace norvane {

// The terminal's own editing characters (its erase, kill, word erase and
// end-of-file), which keep their meaning; 0 is a character turned off.
struct EditingKeys {
  char erase = '\x7f';
  char kill = '\x15';         // Ctrl-U
  char word_erase = '\x17';   // Ctrl-W
  char end_of_file = '\x04';  // Ctrl-D
};

class LineEditor {
 public:
  // What the bytes taken so far make.
  enum class State {
    kEditing,
    kInSequence,  // an escape sequence (an arrow, a function key) has begun
    kLineDone,    // Enter: line() holds the answer
    kEnded,       // end of file on an empty line: no answer comes
  };

  // As the terminal's canonical line mode, a line holds at most this many
  // bytes; what is typed beyond them is dropped.
  static constexpr size_t kMaxLine = 4095;

  explicit LineEditor(EditingKeys keys = {}) : keys_(keys) {}

  // Takes the next byte typed and appends to `screen` what shows its effect.
  // Left, right, Home, End and Delete are their escape sequences (ESC [ D
  // and so on, or ESC O D); Ctrl-A, Ctrl-E, Ctrl-B, Ctrl-F, Ctrl-K and the
  // terminal's editing characters do what they do in a shell. Any other
  // control character and any other escape sequence does nothing.
  State take(char byte, std::string* screen);

  // An escape that nothing followed in time: the Escape key alone, which
  // does nothing.
  void end_sequence() { sequence_.clear(); }

  // The line as typed, without its line end.
  const std::string& line() const { return line_; }

 private:
  State take_sequence(char byte, std::string* screen);
  void insert(const std::string& bytes, std::string* screen);
  void insert_pending(std::string* screen);

  size_t next(size_t position) const;
  size_t previous(size_t position) const;
  size_t columns(size_t from, size_t to) const;

  void move_to(size_t position, std::string* screen);
  // Puts `with` in place of the bytes from `begin` to `end` and leaves the
  // cursor at `cursor`, counted in the new line.
  void replace(size_t begin, size_t end, const std::string& with, size_t cursor,
               std::string* screen);

  EditingKeys keys_;
  std::string line_;
  size_t cursor_ = 0;     // a byte position at the start of a character
  std::string pending_;   // a UTF-8 character's first bytes, until it is whole
  std::string sequence_;  // an escape sequence as far as it has come
};

}  // namespace norvane

#endif  // NORVANE_TEXT_LINE_EDITOR_H_
