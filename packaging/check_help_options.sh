#!/bin/sh
# Every option that a program's --help names is in the OPTIONS section of
# its man page. The arguments are rows of a table, a program and its page:
# Usage: check_help_options.sh PROGRAM PAGE [PROGRAM PAGE]...
set -u
if [ $# -eq 0 ] || [ $(($# % 2)) -ne 0 ]; then
  echo "usage: $0 PROGRAM PAGE [PROGRAM PAGE]..." >&2
  exit 2
fi
failed=0
while [ $# -gt 0 ]; do
  program=$1
  page=$2
  shift 2
  if ! help=$("$program" --help); then
    echo "$program --help failed" >&2
    failed=1
    continue
  fi
  # An option stands at the start of a line or after a blank, a bracket, a
  # bar or a comma: --wind, -h, [--force]; a word with a hyphen inside is
  # none.
  options=$(printf '%s\n' "$help" |
    grep -oE -- '(^|[][ ,|(])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[][ ,|(]*//' | sort -u)
  if [ -z "$options" ]; then
    echo "$program --help names no option" >&2
    failed=1
    continue
  fi
  # The OPTIONS section as its words read: fonts dropped, \- a hyphen.
  section=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g')
  if [ -z "$section" ]; then
    echo "$page has no OPTIONS section" >&2
    failed=1
    continue
  fi
  for option in $options; do
    if ! printf '%s\n' "$section" | grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|\$)"; then
      echo "$page: OPTIONS does not name $option, which $(basename "$program") --help names" >&2
      failed=1
    fi
  done
done
exit $failed
