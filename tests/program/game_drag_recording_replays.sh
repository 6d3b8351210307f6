#!/bin/sh
# A person's mouse play in the window, scripted: the consent question declined, then two throws
# through the first robots, in a window of a set size so the pixels fall where meant, frames of
# a set length (a screenshot run's) so the robots stand where the throws pass. Recorded, it
# replays in the simulator to the same state, score and all.
# Usage: game_drag_recording_replays.sh GAME SIM WORK_DIR
set -u
game=$1
sim=$2
work=$3
. "$(dirname "$0")/program_test.sh"
fresh_dir "$work"

"$game" --width 540 --height 960 --start-attack 1 --frames 700 --screenshot "$work/end.png" --record "$work/play.replay" \
    --drag "@150 270,745 270,745" \
    --drag "@300 270,430 270,380 270,330 220,320 320,320 220,300 320,300" \
    --drag "@520 270,430 270,380 210,360 330,360 210,330 330,330 210,300 330,300" >"$work/game.log" 2>&1 || fail "the window exited with $?"
[ "$(grep -c '^down ' "$work/play.replay")" -eq 3 ] || fail "the recording does not hold the three presses"
out=$("$sim" --replay "$work/play.replay" 2>/dev/null) || fail "the replay parted from the recording: $out"
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "ends in the recorded state" || fail "no verdict: $out"
score=$(printf '%s\n' "$out" | sed -n 's/.*score \([0-9]*\),.*/\1/p' | head -n 1)
[ "${score:-0}" -gt 0 ] || fail "the throws hit nothing, so the replay shows little: $out"
echo "PASS"
