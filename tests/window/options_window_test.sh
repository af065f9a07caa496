#!/usr/bin/env bash
# The options from the title menu in a real window: Tab opens them, Esc goes
# back to the title; a value changed there (the timer) is in settings.ini at
# once, beside the player's own comment. (A pad's Back opening them is in
# the gamepad window tests: SDL's virtual pads live inside a test program.)
source "$(dirname "$0")/lib.sh"
start_x
settings="$WORK/config/scroll-runner/settings.ini"
mkdir -p "$(dirname "$settings")"
comment="# my own note, written before the game ever ran"
printf '%s\n' "$comment" >"$settings"

title_shown() {
  (($(count_lit "$1" 260x110+190+80) > 1000)) && (($(count_colour "$1" 112x16+250+200 FFFF00) > 100))
}
# The options' first row (its marker at x 160, "言語" at 184, y 112) is lit:
# no other screen draws yellow there.
options_shown() { (($(count_colour "$1" 120x16+160+112 FFFF00) > 30)); }
options_gone() { title_shown "$1" && (($(count_colour "$1" 640x16+0+112 FFFF00) == 0)); }
# The timer row (y 238, the seventh of 15 rows closed up to 21 apart) lit, its value (x 360) "オン" in yellow.
timer_on_shown() { (($(count_colour "$1" 64x16+360+238 FFFF00) > 30)); }

start_game
"$X_TOOL" focus "$WINDOW"
await_shot title "no title menu" title_shown
key Tab
await_shot options "Tab on the title did not open the options" options_shown
key Escape
await_shot back "Esc did not leave the options for the title" options_gone

key Tab
await_shot options-again "Tab did not open the options again" options_shown
for _ in 1 2 3 4 5 6; do key Down; done
key Return
await_shot timer-on "Enter on the timer did not switch it on" timer_on_shown
for _ in $(seq 300); do # up to 30 s: a busy machine saves late
  grep -qxF "timer = on" "$settings" && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the timer was saved"
  sleep 0.1
done
grep -qxF "timer = on" "$settings" || fail "timer = on was not saved: $(cat "$settings")"
[[ "$(head -n1 "$settings")" == "$comment" ]] || fail "the player's comment is gone: $(cat "$settings")"
key Escape
await_shot back-again "Esc did not leave the options" options_gone
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
[[ "$(head -n1 "$settings")" == "$comment" ]] || fail "the comment is gone after the game ended"
(($(grep -c "^timer = " "$settings") == 1)) || fail "the timer is set twice: $(cat "$settings")"
grep -qxF "timer = on" "$settings" || fail "timer = on is gone after the game ended"
[[ ! -s "$WORK/game.err" ]] || fail "the game complained: $(cat "$WORK/game.err")"
echo "options window test passed"
