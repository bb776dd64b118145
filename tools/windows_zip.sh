#!/usr/bin/env bash
# Packs the Windows build into norvane-VERSION-win64.zip beside it, for a
# Windows user: the installed programs, the example airport, the speech kit
# made by norvane-voice (the clips are plain data, the same everywhere),
# the man pages as HTML, the README's picture, the licence, and a README of
# its own; every text a Windows text file.
# Usage: tools/windows_zip.sh BUILD_DIRECTORY NORVANE_VOICE
set -euo pipefail
fail() { echo "$1" >&2; exit 1; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
voice=$2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
name=norvane-$version-win64

# Copies standard input to standard output with CR LF line ends, so that
# Notepad shows the lines.
crlf() { awk '{ printf "%s\r\n", $0 }'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/install" >/dev/null
package=$work/$name
mkdir -p "$package/example"
cp "$work"/install/bin/* "$package/"
# Each program must run from the zip alone: it may import Windows' own
# DLLs only, never a compiler run-time DLL that would have to lie beside it.
for program in "$package"/*.exe; do
  imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
  foreign=$(grep -viE '^(kernel32|msvcrt|ucrtbase|advapi32|user32|ws2_32|shell32|bcrypt|api-ms-win-.*)\.dll$' \
            <<< "$imports" || true)
  [ -z "$foreign" ] ||
    fail "$(basename "$program") needs DLLs that do not come with Windows: $foreign"
done
# The example description alone: the speech resource goes with its clips,
# in the folder speech.
cp "$source_dir/example/ord.app" "$package/example/"

# The speech kit, ready to be copied beside a description.
if ! "$voice" "$package/speech" >"$work/voice.log" 2>&1; then
  cat "$work/voice.log" >&2
  fail "norvane-voice could not make the speech kit (it needs the espeak-ng library and its voices)"
fi

# The manuals of the two programs in the zip, in their Windows form,
# rendered by groff with no warning and no date of rendering, and with no
# word of Linux.
mkdir -p "$package/doc"
for page in flow/norvane.1 fly/norvane-fly.1; do
  html=$package/doc/$(basename "$page" .1).html
  "$source_dir/packaging/windows_manual.sh" "$source_dir/$page" > "$work/page.html" ||
    fail "$page has no Windows manual"
  crlf < "$work/page.html" > "$html"
done
cp "$source_dir/doc/norvane-fly-ord.png" "$package/doc/"

sed "s/@VERSION@/$version/g" "$source_dir/packaging/README-windows.txt" | crlf > "$package/README.txt"
crlf < "$source_dir/packaging/copyright" > "$package/LICENCE.txt"

rm -f "$build"/norvane-*-win64.zip
(cd "$work" && zip -q -X -r "$build/$name.zip" "$name")
echo "$build/$name.zip"
