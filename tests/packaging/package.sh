#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks it the way Debian
# checks its own (lintian: no error or warning that the package does not
# override), unpacks it into a scratch root as dpkg would install it, and
# checks what a desktop needs from it: the launcher entry and the AppStream
# file pass their validators, the icons have their sizes, the dependencies
# come from the shared libraries, the game answers --help and --version
# without a window, the installed game, started from another folder, finds
# its resources and draws its first frame (SDL's dummy video driver saves
# each presented frame), and the installed launcher keeps a fallen hero's
# record in the data folder under XDG_DATA_HOME (installed_launcher.sh).
#
# Arguments: <build directory> <work directory> (emptied first).
set -euo pipefail

HERE=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
BUILD=$(realpath "$1")
WORK=$2
FIRST_FRAME_TIMEOUT_SEC=20
LOGO_SHOWN_SEC=2
SKIPPED=77

fail() {
    echo "package: FAIL: $*" >&2
    exit 1
}

for tool in dpkg-deb lintian Xvfb xdotool import; do
    if ! command -v $tool >/dev/null; then
        echo "package: SKIPPED: $tool is not installed (tools/install-deps installs it)"
        exit $SKIPPED
    fi
done

rm -rf "$WORK"
mkdir -p "$WORK/out" "$WORK/root" "$WORK/run"
WORK=$(realpath "$WORK")
cpack -G DEB -B "$WORK/out" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
debs=("$WORK"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package in $WORK/out, found: ${debs[*]}"
deb=${debs[0]}

# Lintian exits non-zero on an error or warning without an override and then
# prints it; the second run lists the overridden tags ("O:"), each after its
# reason ("N:"), for the log.
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>"$WORK/lintian.err" ||
    fail "lintian: $(cat "$WORK/lintian.log" "$WORK/lintian.err")"
[[ ! -s $WORK/lintian.log ]] || fail "lintian: $(cat "$WORK/lintian.log")"
lintian --show-overrides "$deb" >"$WORK/lintian.log" 2>"$WORK/lintian.err" || true
echo "package: lintian reports only overridden tags:"
sed 's/^/    /' "$WORK/lintian.log"

dpkg-deb -x "$deb" "$WORK/root"
ROOT=$WORK/root/usr
GAME=$ROOT/games/zandorel
LAUNCHER=$ROOT/libexec/zandorel/zandorel-launcher

for file in games/zandorel libexec/zandorel/zandorel-launcher share/man/man6/zandorel.6.gz \
            share/man/zh_CN/man6/zandorel.6.gz share/locale/en/LC_MESSAGES/zandorel.mo \
            share/locale/zh/LC_MESSAGES/zandorel.mo \
            share/doc/zandorel/copyright share/doc/zandorel/changelog.gz \
            share/zandorel/resources/PicLib.plist share/zandorel/resources/PicLib.picture \
            share/zandorel/resources/TitleArt.plist share/zandorel/resources/TitleArt.picture \
            share/zandorel/resources/HelpPages.plist share/zandorel/resources/HelpPages.picture \
            share/zandorel/resources/HelpPages.en.plist share/zandorel/resources/HelpPages.en.picture \
            share/zandorel/resources/sound/BG.mp3 "share/zandorel/resources/fonts/Hyperspace Bold.ttf" \
            share/applications/zandorel.desktop share/metainfo/org.zandorel.Zandorel.metainfo.xml; do
    [[ -s "$ROOT/$file" ]] || fail "the package has no $file"
done
[[ -x $GAME && -x $LAUNCHER ]] || fail "the game or its launcher is not executable"
grep -qx "Exec=${LAUNCHER#"$WORK/root"}" "$ROOT/share/applications/zandorel.desktop" ||
    fail "the launcher entry does not start the launcher: $(grep Exec "$ROOT/share/applications/zandorel.desktop")"

for size in 48 128 256; do
    icon="$ROOT/share/icons/hicolor/${size}x${size}/apps/zandorel.png"
    [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon: $(file "$icon")"
done

desktop-file-validate "$ROOT/share/applications/zandorel.desktop" || fail "desktop-file-validate rejects the entry"
grep -q '^Name\[zh_CN\]=' "$ROOT/share/applications/zandorel.desktop" || fail "the entry has no Chinese name"
appstreamcli validate --no-net "$ROOT/share/metainfo/org.zandorel.Zandorel.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    fail "appstreamcli rejects the metainfo file: $(cat "$WORK/appstream.log")"

# The installed catalogue, where the game looks for it from games/ (C.UTF-8:
# in the C locale gettext would not read LANGUAGE).
english=$(LC_ALL=C.UTF-8 LANGUAGE=en TEXTDOMAINDIR="$ROOT/share/locale" gettext -d zandorel 返回)
[[ $english == Back ]] || fail "the installed English catalogue gives '$english' for 返回"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-mixer libsdl2-ttf libsdl2-image libtinyxml2 libfontconfig1 zlib1g libc6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# The options answer with no display to open a window on: one that tried
# would fail.
cd "$WORK/run"
options() { env -u DISPLAY SDL_VIDEODRIVER=x11 "$GAME" "$@" >stdout.txt 2>stderr.txt; }
options --help || fail "--help: exit status $?; $(cat stderr.txt)"
[[ $(head -n 1 stdout.txt) == "Usage: zandorel [--help | --version]" && ! -s stderr.txt ]] ||
    fail "--help printed: $(cat stdout.txt stderr.txt)"
options --version || fail "--version: exit status $?; $(cat stderr.txt)"
[[ $(cat stdout.txt) == "zandorel $(dpkg-deb -f "$deb" Version)" ]] || fail "--version printed: $(cat stdout.txt)"
status=0
options --fullscreen || status=$?
[[ $status -eq 2 && ! -s stdout.txt ]] || fail "an unknown option: exit status $status, stdout: $(cat stdout.txt)"
[[ $(cat stderr.txt) == $'zandorel: unknown option \'--fullscreen\'\nUsage: zandorel [--help | --version]' ]] ||
    fail "an unknown option printed: $(cat stderr.txt)"

# Started from a folder of its own, as from a terminal; "Hero.rank" would be
# written there, never beside the installed files.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 "$GAME" 2>stderr.txt &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT
for ((tenth = 0; tenth < FIRST_FRAME_TIMEOUT_SEC * 10; ++tenth)); do
    compgen -G "SDL_window*.bmp" >/dev/null && break
    kill -0 $game 2>/dev/null || fail "the installed game stopped before its first frame: $(cat stderr.txt)"
    sleep 0.1
done
frames=(SDL_window*.bmp)
[[ -f ${frames[0]} ]] || fail "no frame within ${FIRST_FRAME_TIMEOUT_SEC} s; stderr: $(cat stderr.txt)"
# The splash logo fades in over a second.
sleep "$LOGO_SHOWN_SEC"
kill -0 $game 2>/dev/null || fail "the installed game stopped after its first frame: $(cat stderr.txt)"
kill $game
wait $game 2>/dev/null || true
trap - EXIT

# The logo comes from the sprite sheet among the installed resources: its
# red band shows only if they were found.
frames=(SDL_window*.bmp)
/usr/bin/python3 - "${frames[-1]}" <<'PY' || fail "the splash logo is not on the last frame (${frames[-1]})"
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
assert image.size == (1024, 700), image.size
LOGO_RED = (229, 83, 61)
red = sum(1 for pixel in image.getdata() if all(abs(a - b) < 30 for a, b in zip(pixel, LOGO_RED)))
assert red > 500, red
PY

# The data home does not exist yet either: the launcher makes it too.
XDG_DATA_HOME=$WORK/data "$HERE/installed_launcher.sh" "$LAUNCHER" "$WORK/launcher" ||
    fail "the installed launcher (log: $WORK/launcher/installed_launcher.log)"
echo "package: $(basename "$deb") passes lintian, installs, validates and starts (Depends: $depends)"
