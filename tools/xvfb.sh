#!/usr/bin/env bash
# Makes sure the project's virtual X display runs and prints its name (":77"); "stop" ends it.
set -euo pipefail
num=${CVN_XVFB:-77}
pidfile=/tmp/cvn-xvfb-$num.pid
if [ "${1:-}" = stop ]; then
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "$pidfile"
    exit 0
fi
if ! xdpyinfo -display ":$num" >/dev/null 2>&1; then
    rm -f "/tmp/.X$num-lock"
    setsid Xvfb ":$num" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    echo $! > "$pidfile"
    for _ in $(seq 100); do xdpyinfo -display ":$num" >/dev/null 2>&1 && break; sleep 0.1; done
fi
echo ":$num"
