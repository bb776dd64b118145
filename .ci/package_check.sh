#!/usr/bin/env bash
# Builds the packages, checks the Debian package with lintian (no errors
# allowed), unpacks it into a temporary root and runs the unpacked program
# on the example airport, with and without speech.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}

make package BUILD="$build"
deb=$(ls "$build"/norvane_*.deb)
# Warnings are shown, errors fail; overridden tags are listed for the record.
lintian --fail-on error --info "$deb"
lintian --show-overrides "$deb" | grep '^O:' || true

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for path in usr/bin/norvane usr/bin/norvane-fly usr/bin/norvane-voice usr/bin/norvane-import \
            usr/share/man/man1/norvane.1.gz usr/share/man/man1/norvane-fly.1.gz \
            usr/share/man/man1/norvane-voice.1.gz usr/share/man/man1/norvane-import.1.gz \
            usr/share/doc/norvane/copyright usr/share/doc/norvane/changelog.gz; do
  test -e "$root/$path" || { echo "the package lacks $path" >&2; exit 1; }
done
"$root/usr/bin/norvane" --version
# What the README names as run-time needs, the package depends on (the
# speech kit's libraries) or recommends (rsvg-convert, for the picture).
for needed in espeak-ng-data libsonic0 libsoxr0; do
  dpkg-deb -f "$deb" Depends | grep -qw -- "$needed" ||
    { echo "the package does not depend on $needed" >&2; exit 1; }
done
dpkg-deb -f "$deb" Recommends | grep -qw -- librsvg2-bin ||
  { echo "the package does not recommend librsvg2-bin" >&2; exit 1; }
# Every file the installed README links to is installed beside it, and it
# sends no one to a man page by its place in the source tree.
doc="$root/usr/share/doc/norvane"
# The README of the package and of the archive holds every section of the
# source README for users.
packaging/check_readme_markers.sh README.md
packaging/check_installed_readme.sh README.md "$doc/README.md"
tar -xzf "$(ls "$build"/norvane-*-Linux.tar.gz)" -C "$root" --wildcards '*/share/doc/norvane/README.md'
packaging/check_installed_readme.sh README.md "$(ls "$root"/norvane-*-Linux/share/doc/norvane/README.md)"
if grep -nE 'man [a-z]+/' "$doc/README.md"; then
  echo "the installed README names a man page by its source path" >&2
  exit 1
fi
if grep -nE 'make (run|fly|test|build|install|package|bench|sanitize|fuzz|windows|format)|build/|<!-- (/?source|installed)' \
     "$doc/README.md"; then
  echo "the installed README speaks of the source tree's build" >&2
  exit 1
fi
mapfile -t links < <(grep -o '](\([^)]*\))' "$doc/README.md" | sed 's/^](//; s/)$//')
for link in "${links[@]}"; do
  case $link in
    *://*) ;;
    *) test -e "$doc/$link" || { echo "the installed README links to $link, not installed" >&2; exit 1; } ;;
  esac
done

work="$root/work"
mkdir "$work"
cp "$root/usr/share/doc/norvane/example/ord.app" "$root/usr/share/doc/norvane/example/VOC.RSC" "$work/"
(cd "$work" && printf 'ord\nn\n' | "$root/usr/bin/norvane" >/dev/null)
cmp "$work/ord.aaf" generator/testdata/ord.aaf
(cd "$work" && printf 'ord\ny\n' | "$root/usr/bin/norvane" >/dev/null)
# The sample resource has DOS line ends throughout, so it is copied as it is.
cat "$work/VOC.RSC" generator/testdata/ord_speech.aaf | cmp - "$work/ord.aaf"
echo "the unpacked program writes the example adventure"
# The unpacked norvane-fly clears every flight of it.
(cd "$work" && "$root/usr/bin/norvane-fly" ord >/dev/null)
echo "the unpacked norvane-fly clears every flight of the example"
# The unpacked norvane-voice writes the example's resource, the clips
# checking out against its sums.
"$root/usr/bin/norvane-voice" --version
"$root/usr/bin/norvane-voice" "$work/speech"
cmp "$work/speech/VOC.RSC" example/VOC.RSC
(cd "$work/speech" && sha256sum --check --quiet appvoc/norvane-voice.sha256)
echo "the unpacked norvane-voice writes the speech kit"
