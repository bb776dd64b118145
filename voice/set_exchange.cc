/*
 * One renameat2 call does the swap; relative paths are taken from the working directory.
 */
#include "voice/set_exchange.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

std::string exchange_entries(const std::string& a, const std::string& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return "";
  return std::strerror(errno);
}
