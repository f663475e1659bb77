#!/usr/bin/env bash
# Autoplay's player, loaded into the game with --player, plays it from the game's own loop: it merges on the board,
# and the game still quits at once when told to, with the player stopped first.
#   tests/play/player.sh GAME PLAYER
set -euo pipefail
game=$1
player=$2
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$game" --profile "$profile" --log off --player "$player" >"$profile/played.txt" 2>&1 &
pid=$!
# The player tells what it has done every ten seconds.
for ((second = 0; second < 150; second++)); do
    grep -q "merges=[1-9]" "$profile/played.txt" 2>/dev/null && break
    sleep 1
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
cat "$profile/played.txt"
if grep -q "player stopped" "$profile/played.txt"; then exit 1; fi
if ! grep -q "merges=[1-9]" "$profile/played.txt"; then
    echo "the player merged nothing"
    exit 1
fi
if ((status != 0)); then
    echo "the game played by the player ended with status $status instead of a quit"
    exit 1
fi
