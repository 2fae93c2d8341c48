#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the package and the program need, if
# missing.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcsv-dev fonts-dejavu-core desktop-file-utils appstream dpkg-dev file "$@")

# The doctor's report tests read the PDF back with pdfinfo and pdftotext.
packages+=(poppler-utils)

# Emoji typed or pasted into notes: Qt draws them from this font, which the interface font lacks.
packages+=(fonts-noto-color-emoji)
# The same in the doctor's PDF, which can carry only emoji drawn in outlines.
packages+=(fonts-symbola)

# The copies: a backup file's zip archive and its encryption, and SQLite's backup API.
packages+=(libarchive-dev libsodium-dev libsqlite3-dev)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
