#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The longest time the window's event loop goes without answering while the
# destination's server does not answer: the program in the real window
# (Xvfb, openbox), its destination on the tests' own file system that stops
# answering (stalling_fs.c), in a private mount namespace. event_loop_ping
# pings the window from outside every 2 ms through typing into the name
# field, the create command, 中止 and the close, and reports the longest wait
# for an answer in each. Where FUSE, root or the namespace is missing it
# says so and measures nothing.
set -u

program="$<TARGET_FILE:quillendar>"
server="$<TARGET_FILE:bench_stalling_fs>"
pinger="$<TARGET_FILE:event_loop_ping>"
rounds=${QUILLENDAR_BENCH_ROUNDS:-5}
goal=100

skip() {
    echo "skipped: $1"
    exit 0
}

if [ "${QUILLENDAR_STALLED_INSIDE:-}" != 1 ]; then
    [ -e /dev/fuse ] || skip "this machine has no /dev/fuse"
    [ "$(id -u)" -eq 0 ] || skip "a private mount namespace for FUSE needs root here"
    for tool in Xvfb openbox xdotool wmctrl xdpyinfo; do
        command -v "$tool" >/dev/null || skip "no $tool"
    done
    if ! error=$(unshare -m --propagation private true 2>&1); then
        skip "no private mount namespace: $error"
    fi
    QUILLENDAR_STALLED_INSIDE=1 exec unshare -m --propagation private "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillendar-bench-stalled.XXXXXX") || exit 1
mkdir "$work/served" "$work/mount" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
pids=()
cleanup() {
    [ -n "${server_pid:-}" ] && kill -USR2 "$server_pid" 2>/dev/null
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.05
    done
}
mounted() { grep -q " $work/mount " /proc/self/mountinfo; }
ended() { ! kill -0 "$1" 2>/dev/null; }

"$server" "$work/served" "$work/mount" 2>"$work/server.log" &
server_pid=$!
wait_until 10 mounted || skip "the stalling file system did not mount: $(cat "$work/server.log")"
stall() {
    kill -USR1 "$server_pid"
    sleep 0.1
}
answer() {
    kill -USR2 "$server_pid"
    sleep 0.1
}

for ((n = 140; n <= 149; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    if wait_until 10 xdpyinfo >/dev/null 2>&1 &&
        [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
        pids+=("$xvfb_pid")
        break
    fi
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
[ -n "${xvfb_pid:-}" ] || skip "no free X display among :140 to :149"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
cd "$work/home" || exit 1

window_of() { window=$(xdotool search --all --onlyvisible --pid "$1" --name '^Quillendar$' 2>/dev/null | head -n 1); }
shown() { window_of "$1" && [ -n "$window" ]; }
progress_shown() { [ -n "$(xdotool search --all --onlyvisible --pid "$1" --name '^フォルダ作成$' 2>/dev/null)" ]; }
progress_gone() { ! progress_shown "$1"; }
activate_progress() {
    local dialog
    dialog=$(xdotool search --all --onlyvisible --pid "$1" --name '^フォルダ作成$' 2>/dev/null | head -n 1)
    [ -n "$dialog" ] && xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 &&
        [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = フォルダ作成 ]
}

# One round: the window opens on the mount, its server stops answering, and
# the steps are pinged phase by phase. Prints the pinger's lines.
round() {
    local app pinger_pid
    rm -rf "$work/home/default.ini" "$work/served/"*
    "$program" "$work/mount" >"$work/run.log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_until 10 shown "$app" || {
        echo "the window did not open" >&2
        return 1
    }
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    # The name field is the fourth stop: drive list, directory list,
    # destination, name.
    xdotool key --delay 50 Tab Tab Tab
    exec {to_pinger}> >("$pinger" "$window" >"$work/pings")
    pinger_pid=$!
    sleep 0.3
    stall
    echo "phase typing" >&"$to_pinger"
    xdotool type --delay 40 abcdefgh
    sleep 0.5
    echo "phase create" >&"$to_pinger"
    xdotool key Return
    wait_until 5 progress_shown "$app"
    sleep 0.5
    echo "phase cancel" >&"$to_pinger"
    wait_until 5 activate_progress "$app"
    xdotool key Return
    wait_until 5 progress_gone "$app"
    sleep 0.5
    echo "phase typing after" >&"$to_pinger"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool type --delay 40 ij
    sleep 0.3
    echo "phase close" >&"$to_pinger"
    wmctrl -ic "$window" 2>/dev/null
    wait_until 10 ended "$app" || echo "the program did not end" >&2
    exec {to_pinger}>&-
    wait "$pinger_pid" 2>/dev/null
    # The pinger ends once its input has; its lines are then complete.
    wait_until 5 grep -q '^measured' "$work/pings"
    answer
    cat "$work/pings"
}

rounds_longest=()
for ((r = 1; r <= rounds; r++)); do
    round >"$work/round" || exit 1
    grep -E '^phase (typing|create|cancel|close)' "$work/round" | sed 's/^phase typing after/phase typing-after/' >"$work/phases"
    while read -r _ name _ ms _; do
        echo "round $r, $name: longest $ms ms"
    done <"$work/phases"
    rounds_longest+=("$(awk '{ if ($4 > m) m = $4 } END { print m + 0 }' "$work/phases")")
done

# The median over the rounds of each round's longest wait.
median=$(printf '%s\n' "${rounds_longest[@]}" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
least=$(printf '%s\n' "${rounds_longest[@]}" | sort -n | head -n 1)
most=$(printf '%s\n' "${rounds_longest[@]}" | sort -n | tail -n 1)
echo "event loop while the server does not answer, $rounds rounds: longest wait per round median $median ms" \
    "(least $least ms, most $most ms)"
verdict=ok
awk -v m="$median" -v g="$goal" 'BEGIN { exit !(m > g) }' && verdict="over goal"
what="Event loop blocked at most while the server does not answer (typing, create, 中止, close)"
printf '%s: %.1f ms (goal <= %d ms): %s\n' "$what" "$median" "$goal" "$verdict"
printf 'RESULT|%s|%.1f ms|<= %d ms|%s\n' "$what" "$median" "$goal" "$verdict"
