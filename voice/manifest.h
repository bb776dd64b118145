// The manifest the kit leaves in appvoc: the SHA-256 of the resource and
// of each clip, as sha256sum writes them for paths in DIR, so that a later
// run knows which files it wrote and `sha256sum --check` checks them.
#ifndef NORVANE_VOICE_MANIFEST_H_
#define NORVANE_VOICE_MANIFEST_H_

#include <map>
#include <string>

namespace norvane {

// The manifest of `set` (the bytes of each file by its name in DIR): the
// resource's line first, then each clip's in the order of their names.
std::string manifest_of(const std::map<std::string, std::string>& set);

// The sums a manifest records, by name; a line without the two blanks
// between sum and name records nothing.
std::map<std::string, std::string> read_manifest(const std::string& text);

}  // namespace norvane

#endif  // NORVANE_VOICE_MANIFEST_H_
