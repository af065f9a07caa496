#!/usr/bin/env bash
# Records open with the installed game, as a file manager opens them: the
# record type and the menu entry, installed into a private data folder and
# indexed by the desktop's own tools, make a record (by its .keys name, or
# by its first line when it has no such name) an
# application/x-scroll-runner-record that the game's menu entry opens, and
# opening one starts the installed game watching it.
# Needs: BUILD (the build folder), WORK.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$WORK"
mkdir -p "$WORK/records" "$WORK/home" "$WORK/config" "$WORK/config-dirs"
prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log"

# Nothing of the user's own desktop takes part: private data and config
# folders, and no session bus (opening a file needs none).
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config"
export XDG_CONFIG_DIRS="$WORK/config-dirs" XDG_DATA_DIRS=/usr/share
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset XDG_MENU_PREFIX
# xdg-utils on GNOME, Xfce, MATE or Cinnamon asks GIO; elsewhere it asks
# file(1), which knows no desktop's types.
export XDG_CURRENT_DESKTOP=GNOME
# Exec=scroll-runner %f finds the installed game on the PATH.
export PATH="$prefix/bin:$PATH"

mkdir -p "$XDG_DATA_HOME/mime/packages" "$XDG_DATA_HOME/applications"
cp "$prefix/share/mime/packages/scroll-runner.xml" "$XDG_DATA_HOME/mime/packages/"
cp "$prefix/share/applications/scroll-runner.desktop" "$XDG_DATA_HOME/applications/"
update-mime-database "$XDG_DATA_HOME/mime" >"$WORK/mime.log" 2>&1 ||
  fail "update-mime-database refused the record type: $(cat "$WORK/mime.log")"
update-desktop-database "$XDG_DATA_HOME/applications" >"$WORK/desktop.log" 2>&1 ||
  fail "update-desktop-database refused the menu entry: $(cat "$WORK/desktop.log")"
[[ ! -s $WORK/mime.log && ! -s $WORK/desktop.log ]] ||
  fail "the databases were built with complaints: $(cat "$WORK/mime.log" "$WORK/desktop.log")"

# A short record whose check line this build disagrees with: the watch says
# so in one line naming the file, and ends by itself after its last pass.
write_record() {
  printf '# scroll-runner record 1\n# check 1 0000000000000000\n1 enter\n180\n' >"$1"
}
record="$WORK/records/run.keys"
unnamed="$WORK/records/Tuesday run"
write_record "$record"
write_record "$unnamed"
printf 'A note about a run, not a record.\n' >"$WORK/records/notes"
printf 'scroll-runner-stage 1\n' >"$WORK/records/meadow.srstage"

type=application/x-scroll-runner-record
while IFS='|' read -r file expected; do
  path="$WORK/records/$file"
  found=$(gio info -a standard::content-type "$path" | sed -n 's/^ *standard::content-type: //p')
  [[ $found == "$expected" ]] || fail "GIO takes $file for '$found', not $expected"
  found=$(xdg-mime query filetype "$path")
  [[ $found == "$expected" ]] || fail "xdg-mime takes $file for '$found', not $expected"
done <<EOF
run.keys|$type
Tuesday run|$type
notes|text/plain
meadow.srstage|application/x-scroll-runner-stage
EOF

default=$(xdg-mime query default "$type")
[[ $default == scroll-runner.desktop ]] || fail "records open with '$default', not scroll-runner.desktop"
default=$(xdg-mime query default application/x-scroll-runner-stage)
[[ $default == scroll-runner.desktop ]] ||
  fail "shared stages open with '$default', not scroll-runner.desktop"

# Opening a record starts the installed game, which watches it: its one line
# about the check names the file, and a watch keeps no record of its own.
source "$(dirname "$0")/../window/xvfb.sh"
GAME_PID=""
stop_all() {
  [[ -n $GAME_PID ]] && kill "$GAME_PID" 2>/dev/null || true
  [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null || true
}
trap stop_all EXIT
start_xvfb "$WORK" || fail "Xvfb did not start"
export SDL_AUDIODRIVER=dummy

# open_record NAME FILE OPENER...: OPENER... FILE, then the game it started
# is found by its window and awaited; its standard error is WORK/NAME.err.
open_record() {
  local name=$1 file=$2 window
  shift 2
  local opener="$*"
  "$@" "$file" >"$WORK/$name.out" 2>"$WORK/$name.err" ||
    fail "$opener could not open the record: $(cat "$WORK/$name.err")"
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Scroll Runner$' | head -n1) ||
    fail "$opener started no game window: $(cat "$WORK/$name.err")"
  GAME_PID=$(xdotool getwindowpid "$window") || fail "the game's window closed at once"
  local -a args
  mapfile -d '' args <"/proc/$GAME_PID/cmdline"
  [[ $(readlink "/proc/$GAME_PID/exe") == "$prefix/bin/scroll-runner" ]] ||
    fail "$opener started $(readlink "/proc/$GAME_PID/exe"), not the installed game"
  [[ ${#args[@]} == 2 && ${args[1]} == "$file" ]] ||
    fail "$opener gave the game '${args[*]:1}', not the record alone"
  # Three seconds of watching; a loaded machine may take longer.
  local tries
  for ((tries = 0; tries < 300; tries++)); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the watch of $file did not end after its last pass"
  GAME_PID=""
  grep -qxF "scroll-runner: $file: check at pass 1 differs; watching on" "$WORK/$name.err" ||
    fail "the game did not watch $file: $(cat "$WORK/$name.err")"
}
open_record gio-open "$record" gio open
open_record xdg-open "$unnamed" xdg-open
[[ ! -e $XDG_DATA_HOME/scroll-runner ]] || fail "a watch wrote a record: $(ls -R "$XDG_DATA_HOME/scroll-runner")"
echo "installed records test passed"
