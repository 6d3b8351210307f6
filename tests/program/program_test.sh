# What every program test script shares; sourced, not run.

fail() {
    echo "FAIL: $1"
    exit 1
}

# An empty work folder for this run: nothing a former run left can pass for this one's output.
fresh_dir() {
    rm -rf "$1"
    mkdir -p "$1"
}
