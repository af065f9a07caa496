#!/usr/bin/env bash
# The player's own keys and the pause, in the real window: jump bound to Z
# jumps and Space no longer does; Esc pauses (the picture holds, with its
# label) and resumes; Backspace in the pause goes back to the title menu.
# Then a settings file linked to /dev/null: M is not saved, and says so once.
source "$(dirname "$0")/lib.sh"
start_x

printf '[keys]\njump = Z\n' >"$WORK/settings.ini"
GAME_ARGS=(--settings "$WORK/settings.ini")

# The hero's skin colour is in no other picture of the stage, so these
# checks hold wherever the scrolling has got to by the time a busy machine
# takes the shot. Standing, the hero's top is at y 352; in a jump it is above.
in_the_air() { (($(count_colour "$1" 96x352+0+0 FBD7B6) > 20)); }
on_the_ground() { ! in_the_air "$1"; }
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
pause_menu() { (($(count_colour "$1" 56x16+292+128 FFFFFF) > 40)); }
menu_shown() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 50)); }
same_shots() { cmp -s "$WORK/$1.png" "$WORK/$2.png"; }

start_game
"$X_TOOL" focus "$WINDOW"
tap Return
await_shot round "Enter did not start a round" round_shown

# The hero stands still and dies at the first spike that scrolls into it, so
# the round is paused for every check that a busy machine may take its time
# over: a paused picture holds still.

# Space held, then Esc: the paused picture shows the hero on the ground.
xdotool keydown space
sleep 0.5
tap Escape
await_shot paused "Esc did not show the pause menu" pause_menu
xdotool keyup space
on_the_ground paused || fail "Space still jumps with jump bound to Z"
sleep 0.5
shot paused-later
same_shots paused paused-later || fail "the picture moved while paused"

# Esc resumes; Z held jumps (pressed while paused it would choose in the
# pause menu, as a pad's A does). P pauses again to look: the round went on, and
# the hero is in the air (caught between two bounces, it looks again).
tap Escape
xdotool keydown z
jumped=0
for _ in 1 2 3 4 5; do
  sleep 0.3
  tap p
  await_shot paused-again "P did not pause" pause_menu
  same_shots paused-later paused-again && fail "the round did not go on after Esc"
  if in_the_air paused-again; then
    jumped=1
    break
  fi
  tap p
done
xdotool keyup z
((jumped)) || fail "Z did not jump"

tap BackSpace
await_shot menu "Backspace in the pause did not go back to the menu" menu_shown

"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
grep -q "settings.ini" "$WORK/game.err" && fail "the settings drew a warning: $(cat "$WORK/game.err")"

# A settings file linked to /dev/null keeps the game from saving: M holds for
# this session only, the link stays, and the log says so once. Root links to
# a device of its own like /dev/null, so that a game that did replace it
# would not take /dev/null from the machine.
linked="$WORK/linked.ini" device=/dev/null
rm -f "$WORK/null"
if ((EUID == 0)) && mknod "$WORK/null" c 1 3 2>/dev/null; then device="$WORK/null"; fi
ln -sfn "$device" "$linked"
GAME_ARGS=(--settings "$linked")
start_game
"$X_TOOL" focus "$WINDOW"
tap m
refusal="scroll-runner: $linked is a link to a character device, not a regular file; left as it is: mute = on holds for this session only"
for _ in $(seq 300); do # up to 30 s: a busy machine saves late
  grep -qxF "$refusal" "$WORK/game.err" && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before M was refused"
  sleep 0.1
done
grep -qxF "$refusal" "$WORK/game.err" || fail "M did not say it was not saved: $(cat "$WORK/game.err")"
tap m F11
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
[[ -L "$linked" && "$(readlink "$linked")" == "$device" ]] || fail "the link to $device is gone"
[[ -c "$device" && -c /dev/null ]] || fail "$device is no longer a device"
(($(grep -c "left as it is" "$WORK/game.err") == 1)) ||
  fail "the refusal was said more than once: $(cat "$WORK/game.err")"
grep -qxF "scroll-runner: cannot read $linked: a link to a character device, not a regular file; playing with the default settings" \
  "$WORK/game.err" || fail "the start did not say the file was not read: $(cat "$WORK/game.err")"
grep -qx "scroll-runner: *" "$WORK/game.err" && fail "an empty log line: $(cat "$WORK/game.err")"
leftovers=$(ls -A "$WORK" | grep -F ".tmp-" || true)
[[ -z "$leftovers" ]] || fail "files left beside the link: $leftovers"
echo "settings window test passed"
