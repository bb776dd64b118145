#!/bin/sh
# The README's two apt-get lines install exactly the build-and-test and the
# run-time packages of debian-packages.txt.
# Usage: check_readme_packages.sh README debian-packages.txt
set -u
readme=$1
list=$2
failed=0
for use in build-and-test run-time; do
  packages=$(sed -n "s/^$use: *//p" "$list")
  line="    sudo apt-get install $packages"
  if [ -z "$packages" ] || ! grep -qxF -- "$line" "$readme"; then
    echo "$readme lacks the line: $line" >&2
    failed=1
  fi
done
exit $failed
