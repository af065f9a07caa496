# The one way the shell tests and benchmarks start a private X server.
# Source this file, then call
#   start_xvfb FOLDER [SCREEN]
# to start Xvfb with SCREEN (default 640x480x24) on a free display number.
# Once the server accepts clients it exports DISPLAY and sets XVFB_PID; the
# server's log is FOLDER/xvfb.log. Returns 1 when no server came up within
# 10 s. Stopping the server (kill "$XVFB_PID") is the caller's business.
start_xvfb() {
  local folder=$1 screen=${2:-640x480x24}
  local display_file="$folder/display"
  : >"$display_file"
  # Xvfb picks the number itself (no race with other servers starting at the
  # same time) and writes it to descriptor 7 once it accepts clients.
  Xvfb -displayfd 7 -screen 0 "$screen" -nolisten tcp 7>"$display_file" \
    >"$folder/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    [[ -s "$display_file" ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  [[ -s "$display_file" ]] || return 1
  export DISPLAY=":$(head -n1 "$display_file")"
}
