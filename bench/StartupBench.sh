#!/usr/bin/env bash
# Start-up, memory and download size of the front-ends, as figures with the commands behind them.
#
#   bench/StartupBench.sh [--runs N] [VORN_BINARY] [WEB_FOLDER]
# VORN_BINARY: a release build of the desktop front-end (default build/release/app/desktop/vorn).
# WEB_FOLDER: the web build (default build/web/app/web). A missing one is reported and skipped.
#
# Desktop, always the game (`--game`, from its "Boot" scene with the repository's content; the run
# fails without it), never the demo scene: N runs (default 5) of `vorn --game --frames 1
# --print-startup`, which prints the ms from main() to the window and context, to the engine ready
# (renderer, audio device, the game's types and its "Boot" scene asked for), and to the first
# SwapWindow, and the peak RSS; the median of each is shown, and the first-frame time as a ratio to
# the window time of the same runs (what the engine adds over SDL and the GL driver). One 600-frame
# run (10 s of play at 1/60 s a frame: the boot, the profile screen and its music) under
# /usr/bin/time -v gives the peak RSS of the running game. Under a display when DISPLAY is set
# (./test runs under Xvfb), else through SDL's offscreen driver; sound through SDL's dummy driver;
# the data folder a temporary one.
# Web: the size of vorn.wasm, vorn.js, vorn.data (the packaged content and font) and vorn.html, raw
# and gzip -9.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5
if [ "${1:-}" = "--runs" ]; then
  runs=$2
  shift 2
fi
vorn=${1:-build/release/app/desktop/vorn}
web=${2:-build/web/app/web}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data"
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if [ -x "$vorn" ]; then
  echo "== desktop start-up of the game: $vorn --game --frames 1 --size 1280x720 --print-startup (median of $runs; video ${SDL_VIDEODRIVER:-x11 on $DISPLAY})"
  : >"$work/startup"
  for _ in $(seq "$runs"); do
    "$vorn" --game --frames 1 --size 1280x720 --print-startup 2>"$work/err" >"$work/out" || { cat "$work/err"; exit 1; }
    grep '^vorn: startup' "$work/out" >>"$work/startup" || { cat "$work/out" "$work/err"; echo "no start-up line"; exit 1; }
  done
  # vorn: startup window W ms, engine E ms, first frame F ms; peak RSS R MiB
  field() { sed -E "s/.*$1 ([0-9.]+).*/\\1/" "$work/startup" | median; }
  window=$(field 'window') engine=$(field 'engine') first=$(field 'first frame') rss=$(field 'RSS')
  echo "window+context ${window} ms, engine ready ${engine} ms, first frame ${first} ms" \
       "($(awk -v f="$first" -v w="$window" 'BEGIN { printf "%.2f", f / w }') x the window time); peak RSS ${rss} MiB"
  if [ -x /usr/bin/time ]; then
    echo "== desktop peak memory of the game: /usr/bin/time -v $vorn --game --frames 600 --size 1280x720"
    /usr/bin/time -v "$vorn" --game --frames 600 --size 1280x720 >/dev/null 2>"$work/time" || { cat "$work/time"; exit 1; }
    awk -F': ' '/Maximum resident set size/ { printf "peak RSS %.1f MiB over 600 frames of the game\n", $2 / 1024 }' "$work/time"
  fi
else
  echo "== desktop: no release binary at $vorn (cmake --preset release && cmake --build --preset release --target vorn)"
fi

if [ -f "$web/vorn.wasm" ]; then
  echo "== web download size: $web (raw / gzip -9)"
  total=0 totalGz=0
  for file in vorn.wasm vorn.js vorn.data vorn.html; do
    [ -f "$web/$file" ] || continue
    raw=$(wc -c <"$web/$file")
    gz=$(gzip -9 -c "$web/$file" | wc -c)
    total=$((total + raw)) totalGz=$((totalGz + gz))
    awk -v n="$file" -v r="$raw" -v g="$gz" 'BEGIN { printf "%-10s %8.1f KiB raw %8.1f KiB gzipped\n", n, r / 1024, g / 1024 }'
  done
  awk -v r="$total" -v g="$totalGz" 'BEGIN { printf "%-10s %8.1f KiB raw %8.1f KiB gzipped\n", "total", r / 1024, g / 1024 }'
else
  echo "== web: no build at $web (scripts/web-build)"
fi
