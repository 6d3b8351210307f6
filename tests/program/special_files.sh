#!/bin/sh
# Files a program writes and reads are plain files: a FIFO, a directory or a character device in
# the place of one is refused with what it is and exit code 2 before the run, without waiting on
# it and without replacing it; a missing folder on the way is not made.
# Usage: special_files.sh sim|game PROGRAM DIR
set -u
mode=$1
program=$2
dir=$3
. "$(dirname "$0")/program_test.sh"
fresh_dir "$dir"
mkdir "$dir/data"

mkfifo "$dir/fifo"
mkdir "$dir/folder"
ln -s /dev/null "$dir/device"

# kind, path, reason
for entry in "FIFO:$dir/fifo:is a FIFO, not a regular file" \
             "directory:$dir/folder:is a directory, not a regular file" \
             "device:$dir/device:is a character device, not a regular file"; do
    kind=${entry%%:*}
    rest=${entry#*:}
    path=${rest%%:*}
    reason=${rest#*:}
    if [ "$mode" = sim ]; then
        options='--bot_--record --audio-out --bot_--config --sweep --replay'
    else
        options='--record --screenshot --bot_--record'
    fi
    for option in $options; do
        option=$(printf '%s' "$option" | tr _ ' ')
        # shellcheck disable=SC2086
        err=$(timeout 60 "$program" --data-dir "$dir/data" --frames 5 $option "$path" 2>&1 >/dev/null)
        rc=$?
        [ "$rc" -eq 2 ] || fail "$option on a $kind exited with $rc: $err"
        printf '%s\n' "$err" | grep -q -- "$path: $reason" || fail "$option on a $kind: unclear error: $err"
        printf '%s\n' "$err" | grep -q "frames" && fail "$option on a $kind: the run started: $err"
    done
done
if [ "$mode" = sim ]; then
    # A chart is named by its extension, so it has places of its own; refused before the sweep.
    printf 'DamageAxe\n50\n' > "$dir/sheet.csv"
    mkfifo "$dir/fifo.svg"
    mkdir "$dir/folder.svg"
    for entry in "$dir/fifo.svg:is a FIFO" "$dir/folder.svg:is a directory" "$dir/no/such/chart.svg:No such file or directory"; do
        path=${entry%%:*}
        err=$(timeout 60 "$program" --data-dir "$dir/data" --sweep "$dir/sheet.csv" --rounds 1 --chart "$path" 2>&1 >/dev/null)
        rc=$?
        [ "$rc" -eq 2 ] || fail "--chart $path exited with $rc: $err"
        printf '%s\n' "$err" | grep -q -- "--chart: $path: ${entry#*:}" || fail "--chart $path: unclear error: $err"
        printf '%s\n' "$err" | grep -q "^set" && fail "--chart $path: the sweep ran: $err"
    done
    [ -p "$dir/fifo.svg" ] || fail "the chart's FIFO was replaced"
fi
[ -p "$dir/fifo" ] || fail "the FIFO was replaced"
[ -d "$dir/folder" ] && [ -z "$(ls -A "$dir/folder")" ] || fail "the directory was changed"
[ -L "$dir/device" ] || fail "the link to the device was replaced"

if [ "$mode" = sim ]; then
    err=$("$program" --data-dir "$dir/data" --bot --rounds 1 --round-seconds 1 --record "$dir/no/such/run.replay" 2>&1 >/dev/null)
else
    err=$("$program" --data-dir "$dir/data" --frames 5 --record "$dir/no/such/run.replay" 2>&1 >/dev/null)
fi
rc=$?
[ "$rc" -eq 2 ] || fail "--record into a missing folder exited with $rc: $err"
printf '%s\n' "$err" | grep -q -- "--record: $dir/no/such/run.replay: No such file or directory" || fail "unclear error: $err"
[ -e "$dir/no" ] && fail "the missing folder was made"
echo "PASS"
