#!/usr/bin/env bash
# The real executable started beside a sprite sheet that lacks two frames the
# game names: it stops before showing any screen, exits with status 1 and
# names each missing frame on its own line of stderr.
#
# Arguments: <zandorel executable> <work directory> (emptied first).
set -euo pipefail

EXE=$(realpath "$1")
WORK=$2
MISSING=(GAMELOGO.png Mine_Close.png)

fail() {
    echo "missing_frame: FAIL: $*" >&2
    exit 1
}

rm -rf "$WORK"
mkdir -p "$WORK/bin"
cp "$EXE" "$WORK/bin/zandorel"
cp -r "$(dirname "$EXE")/resources" "$WORK/bin/resources"
for frame in "${MISSING[@]}"; do
    sed -i "s|<key>$frame</key>|<key>gone-$frame</key>|" "$WORK/bin/resources/PicLib.plist"
done

cd "$WORK"
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 ./bin/zandorel 2>stderr.txt || status=$?
[[ $status -eq 1 ]] || fail "exit status $status, expected 1; stderr: $(cat stderr.txt)"
for frame in "${MISSING[@]}"; do
    grep -q "has no frame \"$frame\"" stderr.txt || fail "no line names $frame; stderr: $(cat stderr.txt)"
done
lines=$(grep -c "has no frame" stderr.txt || true)
[[ $lines -eq ${#MISSING[@]} ]] || fail "$lines lines about missing frames, expected ${#MISSING[@]}"
echo "missing_frame: exit status 1, one line for each of ${MISSING[*]}"
