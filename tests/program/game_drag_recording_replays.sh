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
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "FAIL: $1"
    exit 1
}

"$game" --width 540 --height 960 --start-attack 1 --frames 700 --screenshot "$work/end.png" --record "$work/play.replay" \
    --drag "@150 270,785 270,785" \
    --drag "@300 270,650 270,450 270,300 270,250 230,270 310,270 230,240 310,240" \
    --drag "@520 270,650 270,450 270,330 240,330 300,330 240,300 300,300" >"$work/game.log" 2>&1 || fail "the window exited with $?"
[ "$(grep -c '^down ' "$work/play.replay")" -eq 3 ] || fail "the recording does not hold the three presses"
out=$("$sim" --replay "$work/play.replay" 2>/dev/null) || fail "the replay parted from the recording: $out"
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "ends in the recorded state" || fail "no verdict: $out"
score=$(printf '%s\n' "$out" | sed -n 's/.*score \([0-9]*\),.*/\1/p' | head -n 1)
[ "${score:-0}" -gt 0 ] || fail "the throws hit nothing, so the replay shows little: $out"
echo "PASS"
