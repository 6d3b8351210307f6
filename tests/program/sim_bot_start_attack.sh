#!/bin/sh
# Bot rounds started at a later attack, one after another: every round gets its robots, scores and
# ends with the home's fall, well before the time cap that would otherwise end a round left empty.
# The HUD's stock buttons work once per showing of the game screen, so no round used either twice.
# Recorded, the rounds replay to the same state, the step on to the later attack included.
# Usage: sim_bot_start_attack.sh SIM WORK_DIR
set -u
sim=$1
work=$2
. "$(dirname "$0")/program_test.sh"
fresh_dir "$work"

"$sim" --bot --seed 1 --start-attack 3 --rounds 3 --round-seconds 300 --record "$work/rounds.replay" >"$work/table.txt" 2>"$work/run.err" || fail "run exited with $?"
cat "$work/table.txt"
[ "$(grep -c '^[0-9]' "$work/table.txt")" -eq 3 ] || fail "not three round lines"
# Columns: round score attack wave landing game_time barricades annihilations ...
awk '/^[0-9]/ && ($2 <= 0 || $3 < 3 || $6 >= 300) { print "round " $1 ": score " $2 ", attack " $3 ", " $6 " s"; bad = 1 } END { exit bad }' \
    "$work/table.txt" || fail "a round without robots, below attack 3, or cut off by the cap"
awk '/^[0-9]/ && ($7 > 1 || $8 > 1) { bad = 1 } END { exit bad }' "$work/table.txt" || fail "a stock button used twice in one showing"
"$sim" --replay "$work/rounds.replay" 2>/dev/null | grep -q "ends in the recorded state" || fail "the replay parted from its recording"
echo "PASS"
