#!/usr/bin/env bash
# Copies the emoji pictures the game uses from the npm package fluentui-emoji (MIT) into assets/svg/.
#
#   tools/import_icons/import_icons.sh            install the package into a temp folder and copy
#   tools/import_icons/import_icons.sh --check    only report names of icons.txt the package lacks
#
# The pictures to take are listed in icons.txt beside this script, one file name of the package's
# icons/flat folder a line. The script empties assets/svg/ first, so the folder holds exactly the
# listed pictures plus the package's LICENSE; run it again after editing the list and commit the result.
set -euo pipefail

PACKAGE="fluentui-emoji@1.3.0"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
dest="$root/assets/svg"
list="$here/icons.txt"

check_only=false
[ "${1:-}" = "--check" ] && check_only=true

command -v npm >/dev/null || { echo "import_icons: npm is needed (Debian: apt-get install npm)"; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# --ignore-scripts: the pictures are all we want from it; nothing of the package runs here.
(cd "$tmp" && npm install --no-save --ignore-scripts --no-audit --no-fund --loglevel=error "$PACKAGE" >/dev/null)
src="$tmp/node_modules/fluentui-emoji"
[ -d "$src/icons/flat" ] || { echo "import_icons: $PACKAGE has no icons/flat folder"; exit 1; }

names=()
while IFS= read -r line || [ -n "$line" ]; do
    line="${line%%#*}"
    line="$(echo "$line" | tr -d '[:space:]')"
    [ -n "$line" ] && names+=("$line")
done < "$list"

missing=0
for n in "${names[@]}"; do
    [ -f "$src/icons/flat/$n.svg" ] || { echo "import_icons: not in the package: $n"; missing=1; }
done
[ "$missing" -eq 0 ] || exit 1
$check_only && { echo "import_icons: all ${#names[@]} pictures are in $PACKAGE"; exit 0; }

mkdir -p "$dest"
find "$dest" -maxdepth 1 -name '*.svg' -delete
for n in "${names[@]}"; do cp "$src/icons/flat/$n.svg" "$dest/$n.svg"; done
cp "$src/LICENSE" "$dest/LICENSE"
{
    echo "Pictures from the npm package $PACKAGE (icons/flat), MIT licence: see LICENSE."
    echo "Copied by tools/import_icons/import_icons.sh from the list tools/import_icons/icons.txt."
} > "$dest/README"
echo "import_icons: copied ${#names[@]} pictures into assets/svg/"
