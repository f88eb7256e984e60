#!/usr/bin/env bash
# signal_stop.sh QOR SIGNAL: a headless run that never ends on its own stops cleanly on SIGNAL
# (INT or TERM): the frame loop ends, the engine shuts down, the exit status is 0.
set -u
qor=$1 sig=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$qor" --headless --frames 0 >"$log" 2>&1 &
pid=$!
# The handlers are in before the first scene loads.
for _ in $(seq 1 600); do
  grep -qF "Scene 'MAIN' loaded" "$log" && break
  sleep 0.1
done
kill -"$sig" "$pid"
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "qor ignored SIG$sig"
  exit 1
fi
wait "$pid"
rc=$?
if [ "$rc" -ne 0 ] || ! grep -qF "qor: stopped after" "$log"; then
  echo "SIG$sig: no clean stop (exit status $rc)"
  tail -n 20 "$log"
  exit 1
fi
echo "SIG$sig: clean stop"
