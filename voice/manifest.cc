/*
 * Turns a set of files into SHA-256 lines and reads such lines back into sums by name, without
 * checking that a sum is well formed.
 */
#include "voice/manifest.h"

#include "voice/install_plan.h"
#include "voice/sha256.h"

namespace norvane {

std::string manifest_of(const std::map<std::string, std::string>& set) {
  std::string text = sha256_hex(set.at(kResourceName)) + "  " + kResourceName + "\n";
  for (const auto& [name, bytes] : set)
    if (name != kResourceName) text += sha256_hex(bytes) + "  " + name + "\n";
  return text;
}

std::map<std::string, std::string> read_manifest(const std::string& text) {
  std::map<std::string, std::string> recorded;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t gap = line.find("  ");
    // Splits at the first two blanks, so a name may hold single ones; a name that comes twice
    // keeps its later sum.
    if (gap != std::string::npos) recorded[line.substr(gap + 2)] = line.substr(0, gap);
    start = end + 1;
  }
  return recorded;
}

}  // namespace norvane
