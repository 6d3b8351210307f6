#!/bin/sh
# Two simulator runs over one fresh data folder: the first hands out the starting stocks and saves
# the session; the second reads it back and keeps it as it was.
# Usage: sim_session.sh SIM DATA_DIR
set -u
sim=$1
data=$2
rm -rf "$data"

. "$(dirname "$0")/program_test.sh"

# The record's JSON text as stored: a string value with escaped quotes.
session() {
    tr -d '\n' <"$data/prefs.json" | sed -n 's/.*"Sources\.Session": *"\(\([^"\\]\|\\.\)*\)".*/\1/p' | grep .
}

"$sim" --frames 60 --data-dir "$data" >/dev/null 2>&1 || fail "first run exited with $?"
first=$(session) || fail "no session saved by the first run"
printf '%s\n' "$first"
case $first in *'\"m_amountBarricade\":3,\"m_amountAnnigilation\":3,'*'\"m_isFirstLaunch\":false'*) ;; *) fail "first run's stocks" ;; esac

"$sim" --frames 60 --data-dir "$data" >/dev/null 2>&1 || fail "second run exited with $?"
second=$(session) || fail "no session after the second run"
[ "$first" = "$second" ] || fail "the second run changed the session: $second"
echo "session kept over two runs"
