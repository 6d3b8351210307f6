#!/bin/sh
# A sweep played whole and the same sweep played as four shards at once on this machine: the
# merged table equals the single run's byte for byte; both draw a chart; a record from another
# sweep, a missing share and a chart in an unknown format are refused with exit code 2.
# Usage: sim_sweep_shards.sh SIM WORK_DIR
set -u
sim=$1
work=$2
. "$(dirname "$0")/program_test.sh"
fresh_dir "$work"

printf 'HomeHP,DamageAxe\n350,50\n500,60\n' >"$work/sets.csv"
run() { "$sim" --sweep "$work/sets.csv" --rounds 3 --seed 7 --skill 1 --round-seconds 40 "$@"; }

run --chart "$work/single.svg" >"$work/single.txt" 2>"$work/single.err" || fail "single run exited with $?"
cat "$work/single.txt"
[ "$(grep -c 'HomeHP=' "$work/single.txt")" -eq 2 ] || fail "not two sets in the table"
grep -q '<svg' "$work/single.svg" || fail "no SVG chart"
grep -q 'Sweep of sets.csv' "$work/single.svg" || fail "the chart's title does not name the sheet"

for k in 1 2 3 4; do
    run --shard "$k/4" >"$work/shard$k.jsonl" 2>/dev/null &
done
wait
[ "$(cat "$work"/shard*.jsonl | wc -l)" -eq 6 ] || fail "the shards do not hold the six rounds once each"
"$sim" --merge "$work"/shard1.jsonl "$work"/shard2.jsonl "$work"/shard3.jsonl "$work"/shard4.jsonl --chart "$work/merged.png" \
    >"$work/merged.txt" 2>"$work/merged.err" || fail "merge exited with $?: $(cat "$work/merged.err")"
cmp "$work/single.txt" "$work/merged.txt" || fail "the merged table differs from the single run's"
[ "$(od -An -c -j1 -N3 "$work/merged.png" | tr -d ' ')" = PNG ] || fail "no PNG chart"

"$sim" --merge "$work"/shard1.jsonl "$work"/shard2.jsonl "$work"/shard3.jsonl >/dev/null 2>"$work/short.err"
[ $? -eq 2 ] || fail "a missing share was not refused"
grep -q "is missing" "$work/short.err" || fail "unclear error: $(cat "$work/short.err")"
"$sim" --sweep "$work/sets.csv" --rounds 3 --seed 8 --skill 1 --round-seconds 40 --shard 1/4 >"$work/other.jsonl" 2>/dev/null
"$sim" --merge "$work"/shard1.jsonl "$work/other.jsonl" >/dev/null 2>"$work/other.err"
[ $? -eq 2 ] || fail "a record of another sweep was not refused"
grep -q "other.jsonl:1: a record of another sweep" "$work/other.err" || fail "unclear error: $(cat "$work/other.err")"
run --chart "$work/chart.pdf" >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown chart format was not refused"
echo "PASS"
