#!/usr/bin/env bash
# Runs a command inside its own private X server and passes on its status:
#   with_xvfb.sh COMMAND [ARGUMENT...]
# XVFB_SCREEN gives the server's screen (640x480x24 unless set).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
folder=$(mktemp -d)
trap 'kill "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
start_xvfb "$folder" "${XVFB_SCREEN:-640x480x24}" || { echo "with_xvfb.sh: Xvfb did not start" >&2; exit 1; }
status=0
"$@" || status=$?
exit "$status"
