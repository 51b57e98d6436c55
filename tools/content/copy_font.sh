#!/usr/bin/env bash
# Ships SIL Andika Regular (Debian's fonts-sil-andika), a typeface made for beginning readers with
# Cyrillic, as resources/fonts/foo_regular.ttf, unchanged, with its licence text beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
font=/usr/share/fonts/truetype/andika/Andika-Regular.ttf
copyright=/usr/share/doc/fonts-sil-andika/copyright
[ -f "$font" ] || { echo "missing $font: apt-get install fonts-sil-andika" >&2; exit 1; }
mkdir -p "$root/resources/fonts"
cp "$font" "$root/resources/fonts/foo_regular.ttf"
version=$(dpkg-query -W -f='${Version}' fonts-sil-andika)
{
  echo "foo_regular.ttf is Andika-Regular.ttf of SIL Andika (Debian package fonts-sil-andika $version),"
  echo "copied unchanged under the file name the game reads. Its licence follows."
  echo
  # The licence paragraph of the Debian copyright file, without its one-space indent and '.' lines.
  sed -n '/^ This Font Software is Copyright/,$p' "$copyright" | sed -e 's/^ //' -e 's/^\.$//'
} > "$root/resources/fonts/foo_regular.LICENSE.txt"
echo "copied the font into resources/fonts/"
