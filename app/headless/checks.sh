#!/bin/sh
# Checks of the headless front-end's exits, run by ctest: check.sh HEADLESS CONTENT CASE
#   scratch    a `--room` run leaves the player's data folder (HOME, XDG_DATA_HOME) untouched
#   bar-first  with content whose first room is the bar, the walkthrough stops long before its
#              expected last checkpoint: the autoplay must exit 1 and say why
set -eu
headless=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $3 in
scratch)
  mkdir "$work/home"
  HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" VORN_CONTENT="$content" \
    "$headless" --room Room_Bar --frames 400 >"$work/out"
  grep -q "active scene Room_Bar" "$work/out" || { cat "$work/out"; echo "the bar was never shown"; exit 1; }
  left=$(find "$work/home" -mindepth 1)
  [ -z "$left" ] || { echo "the run wrote into the player's folder:"; echo "$left"; exit 1; }
  ;;
bar-first)
  cp -r "$content" "$work/content"
  sed -i 's/"defaultScene":"Room_Foyer"/"defaultScene":"Room_Bar"/' "$work/content/data/LoadRequest_Game.json"
  grep -q Room_Bar "$work/content/data/LoadRequest_Game.json"
  status=0
  VORN_CONTENT="$work/content" "$headless" --autoplay >"$work/out" 2>&1 || status=$?
  [ "$status" = 1 ] || { cat "$work/out"; echo "exit $status, not 1"; exit 1; }
  grep -q "stopped before the expected last checkpoint" "$work/out" || { cat "$work/out"; exit 1; }
  ;;
*)
  echo "no check $3"; exit 2 ;;
esac
