#!/usr/bin/env bash
# Runs the Linux norvane and the norvane.exe of the Windows zip (under wine)
# on the same cases, each in a fresh directory with the same files and the
# same answers on standard input (a name may be spelt the Windows way), and
# compares the console output byte for byte, the exit status, and every file
# left in the directory.
# Usage: tools/compare_windows.sh LINUX_NORVANE norvane-VERSION-win64.zip
# The case set-ups below are called by name.
# shellcheck disable=SC2317
set -euo pipefail
fail() { echo "$1" >&2; exit 1; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "$1")
zip=$(realpath "$2")
wine=$source_dir/tools/wine.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work/zip"
package=$(echo "$work"/zip/norvane-*-win64)
windows=$package/norvane.exe
# The zip's example airport is the one in the source tree; its README is
# the one for Windows users and its licence the project's, with CR LF line
# ends.
[ "$(ls "$package/example")" = ord.app ] || fail "the zip's folder example holds more than ord.app"
cmp "$source_dir/example/ord.app" "$package/example/ord.app"
# A speech resource comes with its clips, or not at all: with VOC.RSC alone
# an adventure with speech would play clips that are not there.
while read -r resource; do
  [ -d "$(dirname "$resource")/appvoc" ] ||
    fail "the zip holds ${resource#"$package"/} without the folder appvoc beside it"
done < <(find "$package" -iname VOC.RSC)
version=${package##*/norvane-}
version=${version%-win64}
cmp <(sed "s/@VERSION@/$version/g; s/\$/\r/" "$source_dir/packaging/README-windows.txt") \
    "$package/README.txt"
cmp <(sed 's/$/\r/' "$source_dir/packaging/copyright") "$package/LICENCE.txt"
# The README speaks to a Windows user: no build, no Linux command.
if grep -nE '(^|[^a-z])(make|cmake|sudo|apt-get|printf|cp|bash|build)([^a-z.]|$)|build/|\./' \
     "$package/README.txt"; then
  fail "README.txt holds the lines above, which are not for a Windows user"
fi
# Every file of the zip that it names is there.
while read -r named; do
  # shellcheck disable=SC2086  # a name with * stands for the files it matches
  ls "$package"/${named//\\//} >/dev/null 2>&1 ||
    fail "README.txt names $named, which the zip lacks"
done < <(grep -oE '(example|speech|doc)\\[A-Za-z0-9_.*\\-]+' "$package/README.txt" |
         sed 's/[.]$//' | sort -u)
for page in norvane norvane-fly; do
  grep -q '</html>' "$package/doc/$page.html" || fail "no doc\\$page.html"
done

# The case set-ups: each fills the current directory, with the example
# description of one side and the source tree's speech resource.
example() { cp "$1/ord.app" "$source_dir/example/VOC.RSC" .; }
damaged() { head -c 40 "$1/ord.app" > ord.app; cp "$source_dir/example/VOC.RSC" .; }
no_resource() { cp "$1/ord.app" .; printf 'earlier\r\n' > ord.aaf; }
nothing() { :; }
adventure_is_a_directory() { cp "$1/ord.app" .; mkdir ord.aaf; }
in_a_folder() { mkdir sub; cp "$1/ord.app" sub/; }

dialogue="ord y y O'hare 120.75 Chicago 124.35 y 21000 40000 y -3 y 3000 2000 y 2 y 9 90 ILS 27 270 VOR y n"

failed=0
# compare NAME SET-UP ANSWERS [WINDOWS_ANSWERS]: the answers are words
# separated by blanks, one to a line; the Windows side may have its own.
compare() {
  local name=$1 setup=$2
  for side in linux windows; do
    local answers examples program
    case $side in
      linux) answers=$3 examples=$source_dir/example program=("$linux") ;;
      windows) answers=${4:-$3} examples=$package/example program=("$wine" "$windows") ;;
    esac
    local dir=$work/$name/$side
    mkdir -p "$dir/files"
    local words
    read -ra words <<< "$answers"
    printf '%s\n' "${words[@]}" > "$dir/answers"
    (
      cd "$dir/files"
      "$setup" "$examples"
      status=0
      "${program[@]}" < "$dir/answers" > "$dir/console" || status=$?
      echo "$status" > "$dir/status"
    )
  done
  local a=$work/$name/linux b=$work/$name/windows
  if cmp -s "$a/console" "$b/console" && cmp -s "$a/status" "$b/status" &&
     diff -r "$a/files" "$b/files" >/dev/null; then
    echo "same: $name (exit status $(cat "$a/status"))"
  else
    echo "DIFFERENT: $name"
    cmp -s "$a/status" "$b/status" ||
      echo "  exit status $(cat "$a/status") on Linux, $(cat "$b/status") on Windows"
    cmp -s "$a/console" "$b/console" ||
      { diff <(od -c "$a/console") <(od -c "$b/console") | head -20 || true; }
    diff -r "$a/files" "$b/files" || true
    failed=1
  fi
}

compare example example "ord n"
compare speech example "ord y"
compare damaged_description damaged "ord n"
compare missing_voc_rsc no_resource "ord y"
compare dialogue nothing "$dialogue"
compare create_declined nothing "ord n"
compare adventure_name_taken adventure_is_a_directory "ord n"
compare backslash_in_the_name in_a_folder "sub/ord n" 'sub\ord n'

# norvane-fly of the zip against the Linux one beside LINUX_NORVANE, on the
# example's adventure: the same report and exit status.
fly_linux=$(dirname "$linux")/fly/norvane-fly
fly_dir=$work/example/linux/files
fly_status=0
fly_exe_status=0
(cd "$fly_dir" && "$wine" "$package/norvane-fly.exe" ord) > "$work/fly_windows" 2>&1 ||
  fly_exe_status=$?
(cd "$fly_dir" && "$fly_linux" ord) > "$work/fly_linux" 2>&1 || fly_status=$?
if cmp -s "$work/fly_linux" "$work/fly_windows" && [ "$fly_status" = "$fly_exe_status" ]; then
  echo "same: norvane-fly report (exit status $fly_status)"
else
  echo "DIFFERENT: norvane-fly report (exit status $fly_status on Linux, $fly_exe_status on Windows)"
  diff "$work/fly_linux" "$work/fly_windows" | head -20 || true
  failed=1
fi
# The speech kit as a Windows user meets it: the example description in the
# zip's speech folder, norvane.exe --speech there, the same adventure as
# the Linux norvane writes, and every clip it plays in speech\appvoc.
speech=$package/speech
linux_speech=$work/linux_speech
cp -r "$speech" "$linux_speech"
cp "$package/example/ord.app" "$speech/"
cp "$package/example/ord.app" "$linux_speech/"
speech_status=0
(cd "$speech" && "$wine" ../norvane.exe --speech ord) > "$work/speech_windows" || speech_status=$?
(cd "$linux_speech" && "$linux" --speech ord) > "$work/speech_linux"
clips=$(grep -aoE 'appvoc\\[^"]+' "$speech/ord.aaf" | sort -u || true)
missing_clips=$(for clip in $clips; do [ -f "$speech/${clip//\\//}" ] || echo "$clip"; done)
fly_clips_status=0
(cd "$speech" && "$wine" ../norvane-fly.exe ord --clips .) > "$work/fly_clips" 2>&1 ||
  fly_clips_status=$?
if [ "$speech_status" = 0 ] && cmp -s "$work/speech_linux" "$work/speech_windows" &&
   cmp -s "$linux_speech/ord.aaf" "$speech/ord.aaf" && [ -n "$clips" ] &&
   [ -z "$missing_clips" ] && [ "$fly_clips_status" = 0 ] &&
   ! grep -q 'is missing' "$work/fly_clips"; then
  echo "same: norvane.exe --speech ord in the speech folder; its $(wc -w <<< "$clips") clips are there"
else
  echo "DIFFERENT: norvane.exe --speech ord in the speech folder (exit status $speech_status)"
  diff "$work/speech_linux" "$work/speech_windows" | head -20 || true
  cmp "$linux_speech/ord.aaf" "$speech/ord.aaf" || true
  [ -n "$clips" ] || echo "  the adventure plays no clip"
  [ -z "$missing_clips" ] || printf '  clips missing from speech\\appvoc: %s\n' "$missing_clips"
  grep 'is missing' "$work/fly_clips" || true
  echo "  norvane-fly.exe ord --clips . ended with exit status $fly_clips_status"
  failed=1
fi
exit $failed
