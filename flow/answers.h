// The user's answers to the program's questions: a key or a word from the
// console. Input that ends before an answer stops the run.
#ifndef NORVANE_FLOW_ANSWERS_H_
#define NORVANE_FLOW_ANSWERS_H_

#include <string>

#include "platform/console.h"

namespace norvane {

// Reads a key answer and echoes it when it is a printable character; Enter
// and other control keys echo nothing.
char ask_key(Console& console);

// Reads a word answer.
std::string ask_word(Console& console);

// "y" and "Y" are yes; every other key is no.
bool is_yes(char key);

}  // namespace norvane

#endif  // NORVANE_FLOW_ANSWERS_H_
