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
cp "$source_dir"/example/* "$package/example/"
# Every line end becomes CR LF, so that Notepad shows the lines.
awk '{ printf "%s\r\n", $0 }' "$source_dir/README.md" > "$package/README.txt"

rm -f "$build"/norvane-*-win64.zip
(cd "$work" && zip -q -X -r "$build/$name.zip" "$name")
echo "$build/$name.zip"
