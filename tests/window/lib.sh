# Shared by the window tests: a private X server, the game in it, keys,
# screenshots and pixel checks. Each test sources this file.
# Needs: GAME (the game executable), X_TOOL (x-window-tool), WORK (a folder).
set -euo pipefail
GAME_ARGS=()

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# A private 640x480 X server: with no window manager the centred 640x480
# game window fills it, so a root screenshot is exactly the game's picture.
start_x() {
  trap stop_all EXIT
  rm -rf "$WORK/config" "$WORK/data"  # every run starts with no settings
  start_xvfb "$WORK" "${SCREEN:-640x480x24}" || fail "Xvfb did not start"
}

stop_all() {
  [[ -n "${GAME_PID:-}" ]] && kill "$GAME_PID" 2>/dev/null || true
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
}

# The game's settings and records go under WORK, never the user's own
# folders. GAME_ARGS (an array) are passed to the game.
start_game() {
  export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
  local first_start=0
  is_first_start && first_start=1
  # Silent on a machine with speakers, and the same on one without a sound
  # card: SDL's dummy audio driver, unless the test names another.
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  (cd "${GAME_CWD:-$WORK}" &&
    exec "$GAME" "${GAME_ARGS[@]}" >"$WORK/game.out" 2>"$WORK/game.err") &
  GAME_PID=$!
  await_window "no game window appeared"
  sleep 0.5  # a few frames on screen
  [[ "$first_start" == 1 ]] && answer_language_choice
  return 0
}

# The game's window, once it is shown, as WINDOW; else fails with $1. A
# sanitizer build on a busy machine takes seconds to open it.
await_window() {
  WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^Scroll Runner$' | head -n1) ||
    fail "$1"
}

# With no settings file (and no --settings) the game asks for its language
# before the title. Tests about something else answer with the highlighted
# entry, Japanese, as a player would; the saver then writes the file at once.
# FIRST_START=1 leaves the question to the test.
is_first_start() {
  [[ "${FIRST_START:-0}" != 1 && ! -e "$XDG_CONFIG_HOME/scroll-runner/settings.ini" ]] || return 1
  local arg
  for arg in "${GAME_ARGS[@]}"; do
    [[ "$arg" == --settings* || "$arg" == --watch* || "$arg" == --help || "$arg" == --version ]] &&
      return 1
  done
  return 0
}

answer_language_choice() {
  key Return
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -e "$XDG_CONFIG_HOME/scroll-runner/settings.ini" ]] && break
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  sleep 0.2  # the title on screen
}

# A key that ends the game may outlive the window (its release then finds no
# window), so xdotool's complaint about that is not a failure.
key() {
  for k in "$@"; do
    xdotool key --window "$WINDOW" --delay 80 "$k" 2>/dev/null || true
    sleep 0.15
  done
}

# Keys as a quick typist or a remote desktop sends them: each press and its
# release back to back, several keys within one pass of the game, to the
# window that has the focus.
tap() {
  xdotool key "$@"
}

shot() {
  import -window root "$WORK/$1.png"
}

# Takes shot NAME until CHECK NAME succeeds, for up to 10 s (SHOT_TRIES
# shots, 50 unless set): a busy machine may show the answer to a key late.
shot_until() {
  local name=$1
  shift
  for _ in $(seq "${SHOT_TRIES:-50}"); do
    shot "$name"
    "$@" "$name" && return 0
    sleep 0.2
  done
  return 1
}

# The same, failing the test with MESSAGE when the screen never gets there.
await_shot() {
  local name=$1 message=$2
  shift 2
  shot_until "$name" "$@" || fail "$message"
}

# The same for a screen that a round reaches by itself after a while of play
# (a hero standing still meets the first spikes after 8 s): up to a minute.
await_shot_long() {
  SHOT_TRIES=300 await_shot "$@"
}

# Number of pixels of colour HEX (e.g. FFFF00) in the WxH+X+Y box of a shot.
count_colour() {
  convert "$WORK/$1.png" -crop "$2" +repage txt:- | grep -c "#$3" || true
}

# Number of non-black pixels in the box.
count_lit() {
  convert "$WORK/$1.png" -crop "$2" +repage txt:- | grep -v '^#' | grep -vc '#000000' || true
}

# Waits for the game to end and sets STATUS to its exit status. (Not through
# $(...): a subshell cannot wait for its parent's child.)
wait_exit() {
  STATUS=0
  for _ in $(seq 200); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
  wait "$GAME_PID" || STATUS=$?
  GAME_PID=""
}

# Waits up to 10 s for the window's icon (saved as WORK/NAME.pam) to be the
# picture FILE, pixel for pixel, transparency included.
await_icon() {
  local file=$1 name=$2 differ="no icon"
  for _ in $(seq 50); do
    if "$X_TOOL" icon "$WINDOW" "$WORK/$name.pam"; then
      differ=$(compare -metric AE -channel RGBA "$file" "$WORK/$name.pam" null: 2>&1 || true)
      [[ "$differ" == 0 ]] && return 0
      differ="$differ pixels differ"
    fi
    sleep 0.2
  done
  fail "the window's icon is not $file ($differ)"
}

# The game's one finished session record in the data folder, in RECORD;
# fails when there is not exactly one.
the_record() {
  local folder="$WORK/data/scroll-runner/records"
  local records
  shopt -s nullglob
  records=("$folder"/*.keys)
  shopt -u nullglob
  ((${#records[@]} == 1)) || fail "expected one record in $folder, found ${#records[@]}"
  RECORD=${records[0]}
}
