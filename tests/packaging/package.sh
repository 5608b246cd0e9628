#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a scratch
# root as dpkg would install it, and checks what a desktop needs from it: the
# launcher entry and the AppStream file pass their validators, the icons have
# their sizes, the dependencies come from the shared libraries, and the
# installed game, started from another folder, finds its resources and draws
# its first frame (SDL's dummy video driver saves each presented frame).
#
# Arguments: <build directory> <work directory> (emptied first).
set -euo pipefail

BUILD=$(realpath "$1")
WORK=$2
FIRST_FRAME_TIMEOUT_SEC=20
LOGO_SHOWN_SEC=2
SKIPPED=77

fail() {
    echo "package: FAIL: $*" >&2
    exit 1
}

if ! command -v dpkg-deb >/dev/null; then
    echo "package: SKIPPED: dpkg-deb is not installed (tools/install-deps installs it)"
    exit $SKIPPED
fi

rm -rf "$WORK"
mkdir -p "$WORK/out" "$WORK/root" "$WORK/run"
WORK=$(realpath "$WORK")
cpack -G DEB -B "$WORK/out" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
debs=("$WORK"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package in $WORK/out, found: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -x "$deb" "$WORK/root"
ROOT=$WORK/root/usr

for file in bin/zandorel share/zandorel/resources/PicLib.plist share/zandorel/resources/PicLib.picture \
            share/zandorel/resources/TitleArt.plist share/zandorel/resources/TitleArt.picture \
            share/zandorel/resources/HelpPages.plist share/zandorel/resources/HelpPages.picture \
            share/zandorel/resources/sound/BG.mp3 "share/zandorel/resources/fonts/Hyperspace Bold.ttf" \
            share/applications/zandorel.desktop share/metainfo/org.zandorel.Zandorel.metainfo.xml; do
    [[ -s "$ROOT/$file" ]] || fail "the package has no $file"
done
[[ -x "$ROOT/bin/zandorel" ]] || fail "bin/zandorel is not executable"

for size in 48 128 256; do
    icon="$ROOT/share/icons/hicolor/${size}x${size}/apps/zandorel.png"
    [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon: $(file "$icon")"
done

desktop-file-validate "$ROOT/share/applications/zandorel.desktop" || fail "desktop-file-validate rejects the entry"
grep -q '^Name\[zh_CN\]=' "$ROOT/share/applications/zandorel.desktop" || fail "the entry has no Chinese name"
appstreamcli validate --no-net "$ROOT/share/metainfo/org.zandorel.Zandorel.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    fail "appstreamcli rejects the metainfo file: $(cat "$WORK/appstream.log")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-mixer libsdl2-ttf libsdl2-image libtinyxml2 libfontconfig1 zlib1g libc6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# Started from a folder of its own, as a launcher would; "Hero.rank" would
# be written there, never beside the installed files.
cd "$WORK/run"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 "$ROOT/bin/zandorel" 2>stderr.txt &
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
echo "package: $(basename "$deb") installs, validates and starts (Depends: $depends)"
