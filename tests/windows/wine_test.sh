#!/usr/bin/env bash
# The Windows build, as shipped in its zip, under Wine:
#  - the zip marks the logo's Japanese file name as UTF-8, and the game is a
#    GUI program while the replay tool is a console one;
#  - the Windows replay tool writes the very same traces as the Linux one,
#    and draws the same pictures, finding the images beside itself;
#  - session records made by the game's recorder on either system verify on
#    both with the same verdict (records_across.sh);
#  - the speedrun timer's link works on Winsock: scroll-runner-link-check
#    sends lines to a server in itself, is connected again after the server
#    closes, and with no server says one line and drops what is sent;
#  - copies sharing a folder are kept apart by Windows' file locks, a
#    folder's lock lives in that folder, and the replay tool's sweep removes
#    what a stopped run left but never a running one's file:
#    scroll-runner-share-check;
#  - the zip carries the eight sound effects in sounds/ and the four tunes in
#    music/ beside the game, the same bytes as assets/;
#  - the game in a private X server asks for its language at the first
#    start, then shows the menu exactly as the Linux build draws it, follows
#    real X key events to the instructions and back and to the options and
#    back, and quits from "ゲーム終了" with status 0, with whatever sound Wine's
#    default driver finds (none on a machine without a sound card: one line,
#    and the game plays on) and with its game controller support started;
#  - with SDL's disk audio driver the game loads every effect from the zip
#    and its mixed output, written to a file at a device's pace, is silent
#    until a key, has the menu's choice and the jump in it, and M in a
#    paused round silences the way back to the menu and saves the choice
#    into the player's settings file, keeping its other lines
#    (disk_sound.sh);
#  - the installer installs the zip's game for the player silently, with its
#    shortcuts, its entry among the installed apps and the records opening
#    with it, and its uninstaller takes all of that away but the player's
#    files (installer.sh).
#
#   tests/windows/wine_test.sh ZIP LINUX_REPLAY LINUX_RECORD_MAKER WINDOWS_RECORD_MAKER WINDOWS_LINK_CHECK SETUP WINDOWS_SHARE_CHECK
#
# The record makers are the Linux and Windows builds of
# scroll-runner-record-maker, and the link check the Windows build of
# scroll-runner-link-check; the zip carries neither. SETUP is the installer,
# ScrollRunner-<version>-setup.exe, and the share check the Windows build of
# scroll-runner-share-check.
#
# The zip is unpacked into a folder whose name has Japanese letters and a
# space, and everything runs from another folder, as a player's would.
# WORK (optional) keeps the screenshots and logs; otherwise a temporary
# folder is used and removed when the test passes.
set -euo pipefail

(($# == 7)) || {
  echo "usage: $0 ZIP LINUX_REPLAY LINUX_RECORD_MAKER WINDOWS_RECORD_MAKER WINDOWS_LINK_CHECK SETUP WINDOWS_SHARE_CHECK" >&2
  exit 2
}
zip=$(realpath "$1")
linux_replay=$(realpath "$2")
linux_record_maker=$3
windows_record_maker=$4
windows_link_check=$(realpath "$5")
setup=$(realpath "$6")
windows_share_check=$(realpath "$7")
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
triple=x86_64-w64-mingw32

fail() { echo "FAIL: $*" >&2; [[ -n "${WORK:-}" ]] && echo "(files in $WORK)" >&2; exit 1; }

if [[ -z "${WORK:-}" ]]; then
  WORK=$(mktemp -d)
  remove_work=1
else
  mkdir -p "$WORK"
  remove_work=0
fi
export WINEPREFIX="$WORK/wineprefix" WINEDEBUG=-all WINEARCH=win64
# No offers to install Wine's .NET and browser engine: nobody would answer.
# No menu entries for Wine's Start menu in the desktop's own menu either.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine links the Windows desktop and documents to the home folder: a private
# one, so that the installer's desktop shortcut stays in WORK.
export HOME="$WORK/home"
mkdir -p "$HOME"
game_dir="$WORK/ゲーム フォルダ"
run_dir="$WORK/elsewhere"

# Each step may find its process gone already; the rest must still run.
stop_all() {
  if [[ -n "${GAME_PID:-}" ]]; then kill "$GAME_PID" 2>/dev/null || true; fi
  if [[ -d "$WINEPREFIX" ]]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  if [[ -n "${XVFB_PID:-}" ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
trap stop_all EXIT

# --- the zip -----------------------------------------------------------------
rm -rf "$game_dir" "$run_dir"
mkdir -p "$game_dir" "$run_dir"
(cd "$game_dir" && cmake -E tar xf "$zip")
game_dir="$game_dir/ScrollRunner"
[[ -f "$game_dir/scroll-runner.exe" && -f "$game_dir/scroll-runner-replay.exe" ]] ||
  fail "the zip has no ScrollRunner/ folder with both programs"
[[ $(cd "$game_dir" && find . -iname '*.exe' | LC_ALL=C sort | tr '\n' ' ') == \
  "./scroll-runner-replay.exe ./scroll-runner.exe " ]] || fail "the zip holds other programs"

# Bit 11 of an entry's flags (UTF-8 name), in its local and central headers
# (the name follows them at offsets 30 and 46; the flags are at 6 and 8).
logo_name='ScrollRunner/もじすくろーる.png'
mapfile -t offsets < <(LC_ALL=C grep -obUa "$logo_name" "$zip" | cut -d: -f1)
((${#offsets[@]} == 2)) || fail "the logo is not in the zip under its own name"
for flags_at in $((offsets[0] - 24)) $((offsets[1] - 38)); do
  flags=$(od -An -tu2 -j "$flags_at" -N2 "$zip" | tr -d ' ')
  (((flags & 0x800) != 0)) || fail "the zip does not mark the logo's name as UTF-8"
done

# The effects, as the game asks for them: sounds/NAME.wav beside itself.
sounds=$(cd "$(dirname "$0")/../../assets/sounds" && pwd)
for wav in "$sounds"/*.wav; do
  cmp -s "$wav" "$game_dir/sounds/${wav##*/}" || fail "the zip's sounds/ has no ${wav##*/} as made"
done
[[ $(find "$game_dir/sounds" -type f | wc -l) -eq 8 &&
  $(find "$sounds" -name '*.wav' | wc -l) -eq 8 ]] ||
  fail "the zip's sounds/ does not hold exactly the eight effects"
# And the tunes, the same bytes as the desktop's and the page's.
music=$(cd "$(dirname "$0")/../../assets/music" && pwd)
for wav in "$music"/*.wav; do
  cmp -s "$wav" "$game_dir/music/${wav##*/}" || fail "the zip's music/ has no ${wav##*/} as made"
done
[[ $(find "$game_dir/music" -type f | wc -l) -eq 4 && $(find "$music" -name '*.wav' | wc -l) -eq 4 ]] ||
  fail "the zip's music/ does not hold exactly the four tunes"

subsystem() { $triple-objdump -p "$game_dir/$1" | sed -n 's/^Subsystem.*(\(.*\))$/\1/p'; }
[[ $(subsystem scroll-runner.exe) == "Windows GUI" ]] ||
  fail "scroll-runner.exe is not a GUI program (it would open a console)"
[[ $(subsystem scroll-runner-replay.exe) == "Windows CUI" ]] ||
  fail "scroll-runner-replay.exe is not a console program"

# --- Wine, on a private X server ---------------------------------------------
# Every Wine program of a prefix shares one desktop, made for the display the
# first one sees, so the X server comes first. It is larger than the game's
# window, which then sits away from the origin, as on a real desktop.
source "$(dirname "$0")/../window/xvfb.sh"
start_xvfb "$WORK" 1024x768x24 || fail "Xvfb did not start"

started=$SECONDS
wineboot -i >"$WORK/wineboot.log" 2>&1 || fail "wineboot failed (see $WORK/wineboot.log)"
wineserver -w
echo "wine prefix ready in $((SECONDS - started)) s"

# --- the replay tool -----------------------------------------------------------
shot_pass=300  # mid-round in win.keys: hero, platforms, holes and spikes on screen
for script in win lose-in-a-hole; do
  (cd "$run_dir" && "$linux_replay" "$examples/$script.keys" --trace "linux-$script.trace" \
    --shot "$shot_pass:linux-$script.png") || fail "the Linux replay tool failed on $script.keys"
  (cd "$run_dir" && wine "$game_dir/scroll-runner-replay.exe" "$examples/$script.keys" \
    --trace "windows-$script.trace" --shot "$shot_pass:windows-$script.png" \
    >"$WORK/replay-$script.out" 2>&1) ||
    fail "the Windows replay tool failed on $script.keys: $(cat "$WORK/replay-$script.out")"
  ! grep 'not loaded' "$WORK/replay-$script.out" || fail "the Windows replay tool missed images"
  cmp "$run_dir/linux-$script.trace" "$run_dir/windows-$script.trace" ||
    fail "the traces of $script.keys differ"
  differ=$(compare -metric AE "$run_dir/linux-$script.png" "$run_dir/windows-$script.png" null: 2>&1 || true)
  [[ "$differ" == 0 ]] || fail "pass $shot_pass of $script.keys is drawn differently ($differ pixels)"
done
echo "replay traces identical: $(wc -l <"$run_dir/linux-win.trace") + $(wc -l <"$run_dir/linux-lose-in-a-hole.trace") lines"

# --- session records, both ways ------------------------------------------------
source "$(dirname "$0")/records_across.sh"
mkdir -p "$WORK/records"
check_records_across "$linux_replay" "$game_dir/scroll-runner-replay.exe" \
  "$linux_record_maker" "$windows_record_maker" "$WORK/records"

# --- the speedrun timer's link on Winsock ---------------------------------------
link_said=$(cd "$run_dir" && wine "$windows_link_check" 2>"$WORK/link-check.err") ||
  fail "the timer link under Wine: $link_said $(cat "$WORK/link-check.err")"
# Wine's console ends the line with a carriage return.
link_said=${link_said%$'\r'}
[[ "$link_said" == "link check: ok" ]] || fail "the timer link under Wine said: $link_said"
echo "$link_said"

# --- copies sharing a folder, on Windows' locks -------------------------------
share_said=$(cd "$run_dir" && wine "$windows_share_check" 2>"$WORK/share-check.err") ||
  fail "sharing a folder under Wine: $share_said $(cat "$WORK/share-check.err")"
share_said=${share_said%$'\r'}
[[ "$share_said" == "share check: ok" ]] || fail "sharing a folder under Wine said: $share_said"
echo "$share_said"

# --- the game in a window -----------------------------------------------------
# start_game NAME ARGS...: the zip's game (or the Windows program
# GAME_PROGRAM, which starts it), started from elsewhere; its output goes to
# WORK/NAME.out and WORK/NAME.err.
start_game() {
  local name=$1
  shift
  (cd "$run_dir" && exec wine "${GAME_PROGRAM:-$game_dir/scroll-runner.exe}" "$@" \
    >"$WORK/$name.out" 2>"$WORK/$name.err") &
  GAME_PID=$!
  WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^Scroll Runner$' | head -n1) ||
    fail "no game window appeared: $(cat "$WORK/$name.err")"
  xdotool windowfocus --sync "$WINDOW"
}
# Waits for the game to end after the last key and checks its status is 0.
await_exit() {
  for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "$1: the game did not end after choosing ゲーム終了"
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [[ $status == 0 ]] || fail "$1: quitting from the menu gave status $status: $(cat "$WORK/$1.err")"
  ! grep 'not loaded' "$WORK/$1.err" || fail "$1: the game missed images or sounds"
}

start_game game

shot() { import -window "$WINDOW" "$WORK/$1.png"; }
count_colour() {  # pixels of colour HEX in the WxH+X+Y box of a shot
  convert "$WORK/$1.png" -crop "$2" +repage txt:- | grep -c "#$3" || true
}
count_lit() {  # non-black pixels in the box
  convert "$WORK/$1.png" -crop "$2" +repage txt:- | grep -v '^#' | grep -vc '#000000' || true
}
# Real key events (XTEST), to whichever window has the focus: the game's.
key() { xdotool key --delay 80 "$@"; }
# Shoots until CHECK... holds; the game may take a few frames to react.
await() {
  local name=$1 what=$2
  shift 2
  for _ in $(seq 50); do
    shot "$name"
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}
first_label_lit() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 100)); }
menu_shown() { (($(count_lit "$1" 260x110+190+80) > 1000)) && first_label_lit "$1"; }
second_label_lit() { (($(count_colour "$1" 64x16+270+250 FFFF00) > 50)); }
instructions_shown() {
  (($(count_lit "$1" 260x50+190+140) == 0)) && (($(count_colour "$1" 176x16+0+0 FFFFFF) > 100))
}

# A first start: no settings file yet, so the game asks for its language
# before the title, 日本語 lit; Return takes it and saves it at once.
language_choice_shown() {
  (($(count_colour "$1" 72x16+264+220 FFFF00) > 50)) && (($(count_lit "$1" 260x60+190+80) == 0))
}
await language "no language choice at the first start" language_choice_shown language
key Return
await menu "no menu with the logo and the first label lit" menu_shown menu
# The same 16-pixel text and images as the Linux build draws off screen.
printf '3\n' >"$WORK/menu.keys"
(cd "$run_dir" && "$linux_replay" "$WORK/menu.keys" --shot "3:$WORK/linux-menu.png")
differ=$(compare -metric AE "$WORK/linux-menu.png" "$WORK/menu.png" null: 2>&1 || true)
[[ "$differ" == 0 ]] || fail "the menu differs from the Linux build's in $differ pixels"

key Down Return
await instructions "Down, Return did not show the instructions" instructions_shown instructions
key BackSpace
await back "BackSpace did not return to the menu with the second entry lit" second_label_lit back
key Up
await top "Up did not light the first entry again" first_label_lit top
# Tab opens the options, drawn by the game at 640x480; Escape goes back.
options_shown() {
  (($(count_colour "$1" 80x16+280+48 FFFFFF) > 50)) && (($(count_lit "$1" 260x110+190+80) < 1000))
}
key Tab
await options "Tab did not open the options" options_shown options
key Escape
await top-again "Escape did not go back from the options to the menu" menu_shown top-again

key Down Down Return  # "ゲーム終了"
await_exit game
# Wine's own sound driver finds a device or not; without one the game names
# it in one line and plays on. The settings note aside, nothing else is said:
# no line about game pads, whose support starts with no pad plugged in.
# (Wine's driver asks the host's ALSA, which complains on standard error when
# there is no sound card; on Windows nothing else writes there.)
others=$(grep -v -e "default settings" -e "^ALSA lib " "$WORK/game.err" || true)
[[ -z "$others" || ( $(wc -l <<<"$others") == 1 && $others == "scroll-runner: no sound ("* ) ]] ||
  fail "the game said more than the settings note and one line about sound: $others"
echo "game with Wine's sound driver: ${others:-sound device opened}"

source "$(dirname "$0")/disk_sound.sh"
check_disk_sound "$run_dir"

source "$(dirname "$0")/installer.sh"
version=${zip##*/ScrollRunner-}
check_installer "$setup" "${version%-win64.zip}"

echo "wine test passed"
if ((remove_work)); then
  stop_all
  trap - EXIT
  rm -rf "$WORK"
fi
