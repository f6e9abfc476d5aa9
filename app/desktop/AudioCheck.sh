#!/bin/sh
# Runs the game, `vorn --game --frames 180`, with SDL's disk audio driver and checks the written
# stream: it must exist, hold whole stereo float frames, and not be silent (the menu's music).
#   AudioCheck.sh PATH_TO_VORN
set -eu
vorn=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/out.raw"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" XDG_DATA_HOME="$work/data" \
  "$vorn" --game --size 320x240 --frames 180 >"$work/log" 2>&1 || { cat "$work/log"; echo "vorn failed"; exit 1; }
grep -q '\[Audio\] disk at' "$work/log" || { cat "$work/log"; echo "the disk audio driver was not used"; exit 1; }
bytes=$(wc -c <"$out")
[ "$bytes" -gt 0 ] || { echo "no audio was written"; exit 1; }
[ $((bytes % 8)) -eq 0 ] || { echo "$bytes bytes is not a whole number of float stereo frames"; exit 1; }
# A byte other than zero anywhere means a sample other than +0.0.
nonzero=$(tr -d '\000' <"$out" | wc -c)
[ "$nonzero" -gt 0 ] || { echo "all $bytes bytes of audio are silence"; exit 1; }
echo "audio: $bytes bytes, $nonzero of them non-zero"
