// norvane-voice-helper: the parts of the speech kit that a shell script
// cannot do well, run by norvane-voice. `check CLIP` reads a clip back with
// the kit's Creative Voice reader and says what is wrong with it; `exchange
// A B` swaps two directory entries in one step.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "voice/clip_check.h"
#include "voice/set_exchange.h"

namespace {

// No clip the kit makes comes near this; a larger file is not read whole.
constexpr std::streamsize kLargestClip = 1 << 20;

int check(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cout << "cannot be read: " << std::strerror(errno) << "\n";
    return 1;
  }
  std::string bytes(static_cast<size_t>(kLargestClip) + 1, '\0');
  in.read(bytes.data(), kLargestClip + 1);
  if (in.bad()) {
    std::cout << "cannot be read\n";
    return 1;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  const std::string problem = bytes.size() > static_cast<size_t>(kLargestClip)
                                  ? "larger than any clip"
                                  : clip_problem(bytes);
  if (problem.empty()) return 0;
  std::cout << problem << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The speech kit's helper, run by norvane-voice.", "norvane-voice-helper"};
  app.require_subcommand(1);
  std::string clip;
  CLI::App* check_command = app.add_subcommand("check", "Says what is wrong with a voice clip");
  check_command->add_option("CLIP", clip)->required();
  std::string first, second;
  CLI::App* exchange_command =
      app.add_subcommand("exchange", "Swaps two directory entries in one step");
  exchange_command->add_option("A", first)->required();
  exchange_command->add_option("B", second)->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (*check_command) return check(clip);
  const std::string reason = exchange_entries(first, second);
  if (reason.empty()) return 0;
  std::cout << reason << "\n";
  return 1;
}
