#!/bin/sh
# The simulator's --audio-out: 600 frames are written as 10 s of 16-bit stereo at 48 kHz with the
# music heard in every second of it; a path that cannot be written is refused with exit code 2
# before the run starts. A bot run writes its whole run too: as many seconds of sound as it played
# frames, none of them silent.
# Usage: sim_audio_out.sh SIM SOUNDGEN DIR
set -u
sim=$1
soundgen=$2
dir=$3
. "$(dirname "$0")/program_test.sh"
fresh_dir "$dir"

out=$("$sim" --frames 600 --data-dir "$dir/data" --audio-out "$dir/run.wav" 2>&1) || fail "run exited with $?: $out"
printf '%s\n' "$out"
[ -f "$dir/run.wav" ] || fail "no file written"
[ "$(od -An -tu2 -j22 -N2 "$dir/run.wav" | tr -d ' ')" = 2 ] || fail "not stereo"
[ "$(od -An -tu4 -j24 -N4 "$dir/run.wav" | tr -d ' ')" = 48000 ] || fail "not 48 kHz"
[ "$(od -An -tu2 -j34 -N2 "$dir/run.wav" | tr -d ' ')" = 16 ] || fail "not 16-bit"

report=$("$soundgen" --report "$dir/run.wav") || fail "the file does not read back: $report"
printf '%s\n' "$report"
printf '%s\n' "$report" | grep -q " 10.00 s " || fail "not 10 s long"
printf '%s\n' "$report" | grep -q "CLIPPED" && fail "clipped samples"
# Every whole second louder than -40 dB: the music plays from start-up to the end.
seconds=$(printf '%s\n' "$report" | sed -n 's/.*per second (dB)://p')
[ "$(echo $seconds | wc -w)" -eq 10 ] || fail "expected 10 seconds, got: $seconds"
for db in $seconds; do
    [ "$db" -gt -40 ] || fail "a silent second ($db dB) in: $seconds"
done

"$sim" --bot --seed 1 --round-seconds 20 --audio-out "$dir/bot.wav" >"$dir/bot.txt" 2>"$dir/bot.err" || fail "bot run exited with $?"
frames=$(sed -n 's/^bot: \([0-9]*\) frames.*/\1/p' "$dir/bot.err")
[ -n "$frames" ] || fail "no frame count from the bot: $(cat "$dir/bot.err")"
report=$("$soundgen" --report "$dir/bot.wav") || fail "the bot's file does not read back: $report"
printf '%s\n' "$report"
length=$(printf '%s\n' "$report" | head -n 1 | awk '{ print $2 }')
awk -v f="$frames" -v l="$length" 'BEGIN { d = f / 60 - l; exit (d < -0.02 || d > 0.02) }' || fail "$length s of sound for $frames frames"
seconds=$(printf '%s\n' "$report" | sed -n 's/.*per second (dB)://p')
for db in $seconds; do
    [ "$db" -gt -40 ] || fail "a silent second ($db dB) in the bot's run: $seconds"
done

err=$("$sim" --frames 600 --data-dir "$dir/data" --audio-out "$dir/no/such/run.wav" 2>&1)
rc=$?
[ "$rc" -eq 2 ] || fail "bad path exited with $rc"
printf '%s\n' "$err" | grep -q -- "--audio-out: $dir/no/such/run.wav: No such file or directory" || fail "unclear error: $err"
printf '%s\n' "$err" | grep -q "frames" && fail "the run started: $err"
echo "PASS"
