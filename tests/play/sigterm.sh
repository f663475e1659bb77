#!/usr/bin/env bash
# The game told to stop by SIGTERM, as a system shutting down or a session ending does, quits as when its window is
# closed: its save goes to the disk first, and it ends with 0.
#   tests/play/sigterm.sh GAME
set -euo pipefail
game=$1
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Under the sanitizers, what the display and sound drivers keep until the end would make any ending a failure.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$game" --profile "$profile" --count-frames "$profile/frames" --log off &
pid=$!
for ((tenth = 0; tenth < 900; tenth++)); do
    grep -qx board "$profile/frames" 2>/dev/null && break
    sleep 0.1
done
if ! grep -qx board "$profile/frames" 2>/dev/null; then
    kill -KILL "$pid"
    echo "the board never showed"
    exit 1
fi

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if ((status != 0)); then
    echo "SIGTERM ended the game with status $status instead of a quit"
    exit 1
fi
echo "quit on SIGTERM"
