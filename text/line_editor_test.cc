/*
 * Types whole strings of keys into a LineEditor and compares the answer, the last state and the
 * exact bytes sent to the screen. The cases go through type, which starts a fresh editor each
 * time, so no case sees another's line. The escape sequence test calls the editor directly,
 * because it checks the state after each byte and needs end_sequence between two of them.
 */
#include "text/line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace norvane {

namespace {

struct Typed {
  std::string line;
  std::string screen;
  LineEditor::State state;
};

Typed type(const std::string& keys, EditingKeys editing = {}) {
  LineEditor editor(editing);
  Typed typed{"", "", LineEditor::State::kEditing};
  for (char byte : keys) typed.state = editor.take(byte, &typed.screen);
  typed.line = editor.line();
  return typed;
}

struct EditCase {
  const char* what;
  std::string keys;
  std::string line;    // the answer
  // Compared byte for byte, so a redraw that looks the same but sends other bytes fails too.
  std::string screen;  // what the terminal is sent
};

TEST(LineEditorTest, EditsTheLineAsAShellDoes) {
  // In "kestrl", left, e, Enter, the left arrow sends one backspace, the e redraws "el" and steps
  // back once, and Enter sends the l again to reach the end before the line feed. The literals for
  // Ctrl-A and Ctrl-E are split because a hex escape takes every hex digit after it, and would
  // swallow the a or the d.
  const EditCase cases[] = {
      {"plain", "ord\n", "ord", "ord\n"},
      {"carriage return", "ord\r", "ord", "ord\n"},
      {"left arrow and a retyped letter", "kestrl\x1b[De\n", "kestrel", "kestrl\bel\bl\n"},
      {"left arrow as ESC O D", "kestrl\x1bODe\n", "kestrel", "kestrl\bel\bl\n"},
      {"right arrow", "ab\x1b[D\x1b[D\x1b[Cx\n", "axb", "ab\b\baxb\bb\n"},
      {"home and end", "bc\x1b[Ha\x1b[Fd\n", "abcd", "bc\b\babc\b\bbcd\n"},
      {"home and end as ESC [ 1 ~ and ESC [ 4 ~", "bc\x1b[1~a\x1b[4~d\n", "abcd",
       "bc\b\babc\b\bbcd\n"},
      {"home and end as ESC O H and ESC O F", "bc\x1bOHa\x1bOFd\n", "abcd", "bc\b\babc\b\bbcd\n"},
      {"Ctrl-A and Ctrl-E",
       "bc\x01"
       "a\x05"
       "d\n",
       "abcd", "bc\b\babc\b\bbcd\n"},
      {"backspace at the end", "ordx\x7f\n", "ord", "ordx\b \b\n"},
      {"backspace in the middle", "oxrd\x1b[D\x1b[D\x7f\n", "ord", "oxrd\b\b\brd \b\b\brd\n"},
      {"Ctrl-H is backspace too", "ordx\b\n", "ord", "ordx\b \b\n"},
      {"delete under the cursor", "oxrd\x1b[H\x1b[C\x1b[3~\n", "ord", "oxrd\b\b\b\bord \b\b\brd\n"},
      {"Ctrl-D in the line deletes", "oxrd\x01\x06\x04\n", "ord", "oxrd\b\b\b\bord \b\b\brd\n"},
      {"kill to the start", "xy ord\x1b[D\x1b[D\x1b[D\x15\n", "ord",
       "xy ord\b\b\b\b\b\bord   \b\b\b\b\b\bord\n"},
      {"kill to the end", "ordxy\x1b[D\x1b[D\x0b\n", "ord", "ordxy\b\b  \b\b\n"},
      {"word erase", "O hare\x17Hare\n", "O Hare", "O hare\b\b\b\b    \b\b\b\bHare\n"},
      {"blanks stay in the line", "O Hare  \n", "O Hare  ", "O Hare  \n"},
      {"a tab goes in, shown as a blank", "a\tb\n", "a\tb", "a b\n"},
      {"arrows stop at the ends", "\x1b[Dab\x1b[C\x7f\x7f\x7f\n", "", "ab\b \b\b \b\n"},
      {"up arrow, F1, F5 and Alt-x do nothing", "a\x1b[A\x1bOP\x1b[15~\x1bx\n", "a", "a\n"},
      {"Ctrl-Left moves as left does", "ab\x1b[1;5Dx\n", "axb", "ab\bxb\bb\n"},
      {"other control characters do nothing", "a\x07\x0e\x10\x12\n", "a", "a\n"},
      {"a UTF-8 character moves whole", "Zrich\x1b[D\x1b[D\x1b[D\x1b[D\xc3\xbc\x1b[D\x7f\n",
       "\xc3\xbcrich",
       "Zrich\b\b\b\b\xc3\xbcrich\b\b\b\b\b\b\xc3\xbcrich \b\b\b\b\b\b\xc3\xbcrich\n"},
      {"bytes that are not UTF-8 go through", "a\xe9\x1b[D\x7f\n", "\xe9",
       "a\xe9\b\b\xe9 \b\b\xe9\n"},
  };
  for (const EditCase& c : cases) {
    Typed typed = type(c.keys);
    // Holds for each case because its keys end in Enter.
    EXPECT_EQ(typed.state, LineEditor::State::kLineDone) << c.what;
    EXPECT_EQ(typed.line, c.line) << c.what;
    EXPECT_EQ(typed.screen, c.screen) << c.what;
  }
}

TEST(LineEditorTest, TheTerminalsOwnEditingCharactersCount) {
  EditingKeys keys;
  // Printable keys show that the editing characters are looked at before a byte is inserted.
  keys.erase = '#';
  keys.kill = '@';
  keys.word_erase = 0;  // turned off: Ctrl-W does nothing then
  keys.end_of_file = '\x1a';
  EXPECT_EQ(type("ordx#\n", keys).line, "ord");
  EXPECT_EQ(type("xx@ord\n", keys).line, "ord");
  // 0x17 then matches no key and is below 0x20, so it is not inserted either.
  EXPECT_EQ(type("a b\x17\n", keys).line, "a b");
  EXPECT_EQ(type("\x1a", keys).state, LineEditor::State::kEnded);
}

TEST(LineEditorTest, EndOfFileOnAnEmptyLineEndsTheInput) {
  Typed typed = type("\x04");
  EXPECT_EQ(typed.state, LineEditor::State::kEnded);
  // Ending the input sends no line feed.
  EXPECT_EQ(typed.screen, "");
  // Emptied by backspaces, the line is empty again.
  EXPECT_EQ(type("a\x7f\x04").state, LineEditor::State::kEnded);
}

TEST(LineEditorTest, AnEscapeSequenceIsTakenWhole) {
  LineEditor editor;
  std::string screen;
  EXPECT_EQ(editor.take('\x1b', &screen), LineEditor::State::kInSequence);
  EXPECT_EQ(editor.take('[', &screen), LineEditor::State::kInSequence);
  EXPECT_EQ(editor.take('3', &screen), LineEditor::State::kInSequence);
  // Delete on an empty line has nothing to remove, so the screen stays empty until the x below.
  EXPECT_EQ(editor.take('~', &screen), LineEditor::State::kEditing);
  // The Escape key alone, then a letter: the letter goes in.
  EXPECT_EQ(editor.take('\x1b', &screen), LineEditor::State::kInSequence);
  // Without this the x would be taken as Alt and x, and dropped.
  editor.end_sequence();
  EXPECT_EQ(editor.take('x', &screen), LineEditor::State::kEditing);
  EXPECT_EQ(editor.line(), "x");
  EXPECT_EQ(screen, "x");
}

TEST(LineEditorTest, ALineHoldsAsMuchAsTheTerminalsOwn) {
  // Of the 4105 letters typed 4095 stay; the backspace leaves 4094, which makes room for the b.
  Typed typed = type(std::string(LineEditor::kMaxLine + 10, 'a') + "\x7f" + "b\n");
  EXPECT_EQ(typed.line, std::string(LineEditor::kMaxLine - 1, 'a') + "b");
}

}  // namespace

}  // namespace norvane
