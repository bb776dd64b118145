#!/usr/bin/env bash
# Packs the Windows build into norvane-VERSION-win64.zip beside it: the
# installed programs, the example airport, and the README as a Windows text
# file. Usage: tools/windows_zip.sh BUILD_DIRECTORY
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }
name=norvane-$version-win64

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
  if [ -n "$foreign" ]; then
    echo "$(basename "$program") needs DLLs that do not come with Windows: $foreign" >&2
    exit 1
  fi
done
cp "$source_dir"/example/* "$package/example/"
# Every line end becomes CR LF, so that Notepad shows the lines.
awk '{ printf "%s\r\n", $0 }' "$source_dir/README.md" > "$package/README.txt"

rm -f "$build"/norvane-*-win64.zip
(cd "$work" && zip -q -X -r "$build/$name.zip" "$name")
echo "$build/$name.zip"
