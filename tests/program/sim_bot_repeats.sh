#!/bin/sh
# The bot's three rounds from seed 1, twice (side by side, then one at a time): the same table
# both times, every round scoring; a sweep's table the same at any number of jobs.
# Then a recording of a round played back to the recorded state, and a bad sheet refused.
# Usage: sim_bot_repeats.sh SIM WORK_DIR
set -u
sim=$1
work=$2
. "$(dirname "$0")/program_test.sh"
fresh_dir "$work"

"$sim" --bot --rounds 3 --seed 1 >"$work/first.txt" 2>"$work/first.err" || fail "first run exited with $?"
"$sim" --bot --rounds 3 --seed 1 --jobs 1 >"$work/second.txt" 2>/dev/null || fail "second run exited with $?"
cat "$work/first.txt"
cmp -s "$work/first.txt" "$work/second.txt" || fail "the two tables differ"
[ "$(grep -c '^[0-9]' "$work/first.txt")" -eq 3 ] || fail "not three round lines"
awk '/^[0-9]/ && $2 <= 0 { bad = 1 } END { exit bad }' "$work/first.txt" || fail "a round scored nothing"
grep -q '^bot: 3/3 rounds' "$work/first.err" || fail "no progress line on stderr"

printf 'HomeHP\n350\n200\n' >"$work/sweep.csv"
"$sim" --sweep "$work/sweep.csv" --rounds 2 --round-seconds 20 --seed 4 --jobs 1 >"$work/sweep1.txt" 2>/dev/null || fail "sweep exited with $?"
"$sim" --sweep "$work/sweep.csv" --rounds 2 --round-seconds 20 --seed 4 --jobs 4 >"$work/sweep4.txt" 2>/dev/null || fail "sweep with jobs exited with $?"
cmp -s "$work/sweep1.txt" "$work/sweep4.txt" || fail "the sweep's tables differ with the number of jobs"
[ "$(grep -c 'HomeHP=' "$work/sweep1.txt")" -eq 2 ] || fail "not two sets in the sweep"

"$sim" --bot --seed 2 --round-seconds 30 --record "$work/round.replay" >/dev/null 2>&1 || fail "recording exited with $?"
"$sim" --replay "$work/round.replay" 2>/dev/null | grep -q "ends in the recorded state" || fail "the replay parted from its recording"

printf 'Key,Value\nHomeHP,tall\n' >"$work/bad.csv"
"$sim" --bot --config "$work/bad.csv" >/dev/null 2>"$work/bad.err"
[ $? -eq 2 ] || fail "a bad sheet did not exit 2"
grep -q "bad.csv:2: key 'HomeHP'" "$work/bad.err" || fail "the error does not name the line and key"
echo "PASS"
