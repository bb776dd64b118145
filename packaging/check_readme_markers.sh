#!/bin/sh
# The README's markers for the installed copy pair up: each <!-- source -->
# and <!-- /source --> stands whole on one line, written just so, and they
# alternate, every part closed before the next opens; an <!-- installed:
# part opens at the start of its line and closes with --> alone on a line,
# outside the source parts. A marker that a re-wrap split over two lines
# would make the cut run on to the next one and lose what lies between.
# Usage: check_readme_markers.sh README
set -u
awk -v file="$1" '
function fail(line, what) { printf "%s:%d: %s\n", file, line, what > "/dev/stderr"; failed = 1 }
{
  rest = $0
  while ((at = index(rest, "<!--")) > 0) {
    tail = substr(rest, at)
    if (tail ~ /^<!--[ \t]*\/?[ \t]*(source|installed)/ || (tail ~ /^<!--[ \t]*$/)) {
      if (substr(tail, 1, 16) == "<!-- /source -->") {
        if (!open) fail(NR, "<!-- /source --> without a <!-- source --> before it")
        open = 0
        rest = substr(tail, 17)
        continue
      }
      if (substr(tail, 1, 15) == "<!-- source -->") {
        if (open) fail(NR, "<!-- source --> before the part opened on line " open " is closed")
        if (shown) fail(NR, "<!-- source --> inside the installed part opened on line " shown)
        open = NR
        rest = substr(tail, 16)
        continue
      }
      if (tail == "<!-- installed:" && at == 1) {
        if (open) fail(NR, "<!-- installed: inside the source part opened on line " open)
        if (shown) fail(NR, "<!-- installed: before the installed part opened on line " shown " is closed")
        shown = NR
        rest = ""
        continue
      }
      # A comment that goes on to the next line: a marker there was split.
      if (tail ~ /^<!--[ \t]*$/) {
        split_at = NR
        rest = ""
        continue
      }
      fail(NR, "a marker not written as <!-- source -->, <!-- /source --> or <!-- installed: alone on its line: " tail)
    }
    rest = substr(tail, 5)
  }
  if (split_at && split_at < NR) {
    if ($0 ~ /^[ \t]*\/?[ \t]*(source|installed)/)
      fail(split_at, "a marker split over two lines; put it whole on line " split_at)
    split_at = 0
  }
  if ($0 == "-->" && shown) shown = 0
}
END {
  if (open) fail(open, "<!-- source --> never closed by a <!-- /source -->")
  if (shown) fail(shown, "<!-- installed: never closed by --> alone on a line")
  exit failed
}' "$1"
