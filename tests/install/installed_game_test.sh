#!/usr/bin/env bash
# The installed game, started from a folder that holds none of its files,
# finds its images in the installed tree, wears the hero as its window's
# icon and draws the stage.
# Needs: BUILD (the build folder), X_TOOL, WORK, REPLAY (1 when the replay
# tool is built).
set -euo pipefail
rm -rf "$WORK"
mkdir -p "$WORK/elsewhere"
prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log"

export GAME="$prefix/bin/scroll-runner" GAME_CWD="$WORK/elsewhere"
source "$(dirname "$0")/../window/lib.sh"
start_x
start_game
await_icon "$prefix/share/scroll-runner/hito.png" icon
key Return
sleep 1
shot play

(( $(count_lit play 64x32+0+352) > 100 )) || fail "no hero at the left edge on the ground"
(( $(count_lit play 640x96+0+384) > 20000 )) || fail "no ground drawn"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "exit status $STATUS after closing the window"
# Every image, the logo's Japanese file name too, and every sound was found.
! grep 'not loaded' "$WORK/game.err" || fail "the installed game missed images or sounds"

if [[ $REPLAY == 1 ]]; then
  printf '1 enter\n60\n' >"$WORK/round.keys"
  (cd "$WORK/elsewhere" && "$prefix/bin/scroll-runner-replay" "$WORK/round.keys" \
    --shot "61:$WORK/replay.png") 2>"$WORK/replay.err" || fail "the installed replay tool failed"
  ! grep 'not loaded' "$WORK/replay.err" || fail "the installed replay tool missed images"
  (( $(count_lit replay 640x96+0+384) > 20000 )) || fail "no ground in the replay's picture"
fi
echo "installed game test passed"
