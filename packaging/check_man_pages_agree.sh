#!/bin/sh
# The man pages of the programs installed together: all carry the same date
# and version, and each names every other one in SEE ALSO. That each renders
# without a warning is a test of its own (norvane_man_page).
# Usage: check_man_pages_agree.sh PAGE...
set -u
failed=0
first_header=
for page in "$@"; do
  # The date and the source (version) of the .TH line.
  header=$(sed -n 's/^\.TH [^ ]* [^ ]* \([^ ]*\) \("[^"]*"\).*/\1 \2/p' "$page")
  [ -n "$first_header" ] || first_header=$header
  if [ "$header" != "$first_header" ]; then
    echo "$page: dated $header, unlike $first_header of $1" >&2
    failed=1
  fi
  see_also=$(sed -n '/^\.SH SEE ALSO/,/^\.SH/p' "$page")
  for other in "$@"; do
    [ "$other" = "$page" ] && continue
    name=$(basename "$other" .1 | sed 's/-/\\\\-/g')
    if ! printf '%s\n' "$see_also" | grep -q "^\.BR $name (1)"; then
      echo "$page: SEE ALSO does not name $(basename "$other" .1)(1)" >&2
      failed=1
    fi
  done
done
exit $failed
