#!/bin/sh
# Every program answers --version with its name and the project's version.
# Usage: check_versions.sh VERSION PROGRAM...
set -u
version=$1
shift
failed=0
for program in "$@"; do
  expected="$(basename "$program") $version"
  got=$("$program" --version)
  if [ "$got" != "$expected" ]; then
    echo "$program --version printed '$got', not '$expected'" >&2
    failed=1
  fi
done
exit $failed
