#!/bin/sh
# Runs the simulator twice over one fresh data folder: the first run must show the whole start-up
# sequence in order and quit cleanly; the second must count the second launch.
# Usage: sim_startup.sh SIM DATA_DIR
set -u
sim=$1
data=$2
rm -rf "$data"

. "$(dirname "$0")/program_test.sh"

# Each expected line must appear after the one before it.
in_order() {
    output=$1
    shift
    last=0
    for line in "$@"; do
        at=$(printf '%s\n' "$output" | grep -n -F -x -- "$line" | head -n 1 | cut -d: -f1)
        [ -n "$at" ] || fail "missing line: $line"
        [ "$at" -gt "$last" ] || fail "out of order: $line"
        last=$at
    done
}

first=$("$sim" --frames 120 --log-level verbose --data-dir "$data" 2>&1) || fail "first run exited with $?"
printf '%s\n' "$first"
in_order "$first" \
    "LoadSession Quorvel.DataOptions {} " \
    "LoadSession Quorvel.Data.DataLaunches {} " \
    "Start loading first scene: Game" \
    "First scene loading complete" \
    "Quorvel is Ready" \
    "Awake Framework " \
    "Save session " \
    "OnAppQuitting " \
    "axe-defence-sim: 120 frames, 2 s of game time, quit cleanly"
printf '%s\n' "$first" | grep -q '^SaveSession Quorvel.Data.DataLaunches {"Launches":1,' || fail "first run did not save launch 1"

second=$("$sim" --frames 5 --log-level verbose --data-dir "$data" 2>&1) || fail "second run exited with $?"
printf '%s\n' "$second" | grep -q '^SaveSession Quorvel.Data.DataLaunches {"Launches":2,' || fail "second run did not count launch 2"

quiet=$("$sim" --frames 5 --log-level error --data-dir "$data" 2>&1) || fail "quiet run exited with $?"
printf '%s\n' "$quiet" | grep -q "Save session" && fail "--log-level error still printed info traces"
echo "start-up sequence and launch count as expected"
