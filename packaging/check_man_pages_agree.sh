#!/bin/sh
# The man pages of the programs installed together: each renders without a
# warning, all carry the same date and version, and each names every other
# one in SEE ALSO. Usage: check_man_pages_agree.sh PAGE...
set -u
failed=0
first_header=
for page in "$@"; do
  "$(dirname "$0")/check_man_page.sh" "$page" || { echo "$page: groff warns" >&2; failed=1; }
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
