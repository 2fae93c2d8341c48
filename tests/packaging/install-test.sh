#!/usr/bin/env bash
# Installs the build into a scratch root and checks what lands where, the menu entry and the
# metainfo with their validators, the menu launcher's data folder, and the Debian package.
# Usage: install-test.sh BUILD BINDIR LIBEXECDIR DATADIR HELP_FROM_PROGRAM
set -euo pipefail
build="$1" bindir="$2" libexecdir="$3" datadir="$4" help_from_program="$5"
# Any prefix: the menu entry must follow it.
prefix=/opt/luneta-check
id=org.example.luneta
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR="$stage/root" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$stage/root$prefix"
program="$root/$bindir/luneta"
launcher="$root/$libexecdir/luneta/luneta-menu"
desktop="$root/$datadir/applications/$id.desktop"
metainfo="$root/$datadir/metainfo/$id.metainfo.xml"

[ -x "$program" ] || fail "no program at $program"
[ -x "$launcher" ] || fail "no launcher at $launcher"
# The program looks for its help page at this place relative to itself.
[ -f "$root/$bindir/$help_from_program/luneta-help.html" ] || fail "help page not where the program looks"

# Icons: the SVG and every PNG at its stated size.
icons="$root/$datadir/icons/hicolor"
[ -s "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png="$icons/${size}x${size}/apps/$id.png"
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w $h" = "$size $size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || {
    appstreamcli validate --no-net "$metainfo" >&2 || true
    fail "appstreamcli validate $metainfo"
}
grep -qx "Exec=$prefix/$libexecdir/luneta/luneta-menu" "$desktop" || fail "menu entry does not start the launcher"
grep -qx "Icon=$id" "$desktop" || fail "menu entry names another icon"

# The launcher, with the program replaced by a stub that tells where it was started.
cat >"$program" <<'STUB'
#!/bin/sh
pwd >"$HOME/started-in"
STUB
chmod +x "$program"
start() { # HOME [XDG_DATA_HOME]
    rm -f "$1/started-in"
    env -i PATH=/usr/bin:/bin HOME="$1" ${2+XDG_DATA_HOME="$2"} "$launcher"
}
home="$stage/home"
mkdir -p "$home"
start "$home" || fail "launcher failed"
[ "$(cat "$home/started-in" 2>/dev/null)" = "$home/.local/share/luneta" ] || fail "not started in ~/.local/share/luneta"
touch "$home/.local/share/luneta/profile.dat" || fail "no data folder made"
start "$home" || fail "launcher failed with the folder there"
[ -f "$home/.local/share/luneta/profile.dat" ] || fail "launcher changed an existing data folder"
start "$home" "$stage/xdg" || fail "launcher failed with XDG_DATA_HOME"
[ "$(cat "$home/started-in" 2>/dev/null)" = "$stage/xdg/luneta" ] || fail "XDG_DATA_HOME not followed"
start "$home" "relative/path" || fail "launcher failed with a relative XDG_DATA_HOME"
[ "$(cat "$home/started-in" 2>/dev/null)" = "$home/.local/share/luneta" ] || fail "a relative XDG_DATA_HOME was followed"
blocked="$stage/blocked"
mkdir -p "$blocked/.local/share"
touch "$blocked/.local/share/luneta"
if start "$blocked" 2>/dev/null; then fail "launcher went on without its data folder"; fi
[ ! -e "$blocked/started-in" ] || fail "program started without its data folder"

# The Debian package: its files under /usr, its menu entry, and the dependencies that the linker
# cannot see.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$stage/package" >/dev/null
deb=("$stage"/package/luneta_*.deb)
if [ -f "${deb[0]}" ]; then
    entry="$(dpkg-deb --fsys-tarfile "${deb[0]}" | tar -xOf - "./usr/$datadir/applications/$id.desktop")"
    grep -qx "Exec=/usr/$libexecdir/luneta/luneta-menu" <<<"$entry" || fail "package's menu entry does not start its launcher"
    depends="$(dpkg-deb -f "${deb[0]}" Depends)"
    for needed in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n \
        fonts-noto-color-emoji fonts-symbola; do
        [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "package does not depend on $needed: $depends"
    done
    contents="$(dpkg-deb -c "${deb[0]}")"
    for file in "/usr/$bindir/luneta" "/usr/$libexecdir/luneta/luneta-menu" \
        "/usr/$datadir/icons/hicolor/scalable/apps/$id.svg" "/usr/$datadir/icons/hicolor/48x48/apps/$id.png" \
        "/usr/$datadir/metainfo/$id.metainfo.xml" "/usr/$datadir/luneta/luneta-help.html"; do
        grep -q " \.$file\$" <<<"$contents" || fail "package lacks $file"
    done
else
    fail "cpack made no luneta_*.deb"
fi

[ "$failures" -eq 0 ] && echo "install and package: all checks passed"
exit "$((failures > 0))"
