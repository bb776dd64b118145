#!/bin/sh
# The installed README holds every section that the source README has for
# users: each "## " heading outside the <!-- source --> parts, those of the
# <!-- installed: parts among them, stands as a line of its own in the
# installed copy. A part cut too far loses the sections after it.
# Usage: check_installed_readme.sh SOURCE-README INSTALLED-README
set -u
source_readme=$1
installed=$2
failed=0
sections=$(awk '
  # The text outside the source parts, a line at a time. A part ends at the
  # first "/source -->", even one whose "<!--" a re-wrap left on the line
  # before, so that such a part does not hide the sections after it.
  {
    line = $0; kept = ""
    while (line != "") {
      if (inside) {
        if (!match(line, /\/source[ \t]*-->/)) { line = ""; break }
        line = substr(line, RSTART + RLENGTH); inside = 0
      } else {
        if (!match(line, /<!--[ \t]*source[ \t]*-->/)) { kept = kept line; line = ""; break }
        kept = kept substr(line, 1, RSTART - 1); line = substr(line, RSTART + RLENGTH); inside = 1
      }
    }
  }
  kept ~ /^## / { print kept }' "$source_readme")
if [ -z "$sections" ]; then
  echo "$source_readme: no section for users found" >&2
  exit 1
fi
printf '%s\n' "$sections" | while IFS= read -r section; do
  grep -qxF -- "$section" "$installed" || {
    echo "$installed lacks the section \"$section\"" >&2
    exit 1
  }
done || failed=1
exit $failed
