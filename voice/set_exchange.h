// Swapping two directory entries in one step, so that whoever looks finds
// each name holding either its old or its new content, never neither. The
// speech kit installs a whole set of clips this way. Linux only.
#ifndef NORVANE_VOICE_SET_EXCHANGE_H_
#define NORVANE_VOICE_SET_EXCHANGE_H_

#include <string>

// Exchanges `a` and `b` (both must exist, on one file system); returns the
// system's reason when it cannot, or "".
std::string exchange_entries(const std::string& a, const std::string& b);

#endif  // NORVANE_VOICE_SET_EXCHANGE_H_
