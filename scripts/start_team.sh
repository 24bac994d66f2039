#!/usr/bin/env bash
# Starts a whole team against a running server: eleven players (number 1
# registers as goalkeeper) and the online coach on the coaches' port.
#
# usage: scripts/start_team.sh [-h HOST] [-p PORT] [-P COACH_PORT] [-t TEAM]
#                              [-b AGENT_BINARY] [-l LOG_DIR] [-n PLAYERS]
#                              [-u CPU_FILE] [-- AGENT_OPTION ...]
#
# Everything after "--" is passed to every agent unchanged (for example -T or
# -D).  With -l, each process writes its output to LOG_DIR/TEAM_N.log
# (TEAM_coach.log for the coach) and its exit status to LOG_DIR/TEAM_N.status;
# otherwise all output goes to this terminal.
# With -u, each agent runs under tools/cpu_time of the agent's build, which
# appends "TEAM N|coach USER_S SYSTEM_S" to CPU_FILE when the agent ends.
# The script waits for every process; Ctrl-C (or SIGTERM) is passed on as
# SIGINT, which makes each agent say goodbye to the server and exit.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
host=localhost
port=6000
coach_port=6002
team=Wexa01
agent="$root/build/soccer_agent"
log_dir=""
players=11
cpu_file=""

usage() {
    sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
}

while [ $# -gt 0 ]; do
    case "$1" in
        -h) host="$2"; shift 2 ;;
        -p) port="$2"; shift 2 ;;
        -P) coach_port="$2"; shift 2 ;;
        -t) team="$2"; shift 2 ;;
        -b) agent="$2"; shift 2 ;;
        -l) log_dir="$2"; shift 2 ;;
        -n) players="$2"; shift 2 ;;
        -u) cpu_file="$2"; shift 2 ;;
        --) shift; break ;;
        --help) usage; exit 0 ;;
        *) echo "start_team.sh: unknown option $1" >&2; usage >&2; exit 1 ;;
    esac
done
agent_options=("$@")

if [ ! -x "$agent" ]; then
    echo "start_team.sh: agent binary not found: $agent (build it or give -b)" >&2
    exit 1
fi
if ! [[ "$players" =~ ^[0-9]+$ ]] || [ "$players" -lt 1 ] || [ "$players" -gt 11 ]; then
    echo "start_team.sh: the number of players must lie in 1..11" >&2
    exit 1
fi
if [ -n "$log_dir" ]; then
    mkdir -p "$log_dir"
fi
if [ -n "$cpu_file" ]; then
    cpu_time="$(dirname "$agent")/tools/cpu_time"
    if [ ! -x "$cpu_time" ]; then
        echo "start_team.sh: $cpu_time not found (build the target cpu_time)" >&2
        exit 1
    fi
fi

pids=()
names=()

launch() {
    local name="$1"
    shift
    names+=("$name")
    local run=()
    if [ -n "$cpu_file" ]; then
        run=("$cpu_time" "$cpu_file" "$team" "$name" --)
    fi
    if [ -n "$log_dir" ]; then
        "${run[@]}" "$agent" "$@" "${agent_options[@]}" >"$log_dir/${team}_${name}.log" 2>&1 &
    else
        "${run[@]}" "$agent" "$@" "${agent_options[@]}" &
    fi
    pids+=($!)
}

stop_all() {
    for pid in "${pids[@]}"; do
        kill -INT "$pid" 2>/dev/null || true
    done
}
trap stop_all INT TERM

# The server gives uniform numbers in the order of registration: the
# goalkeeper goes first and gets number 1.
launch 1 -h "$host" -p "$port" -t "$team" -g
sleep 0.5
for n in $(seq 2 "$players"); do
    launch "$n" -h "$host" -p "$port" -t "$team"
    sleep 0.1
done
launch coach -h "$host" -p "$coach_port" -t "$team" -c

status=0
for i in "${!pids[@]}"; do
    pid="${pids[$i]}"
    while true; do
        if wait "$pid"; then
            rc=0
            break
        else
            rc=$?
            # A wait cut short by a trapped signal returns above 128 while the
            # process still runs: wait again.
            if [ "$rc" -gt 128 ] && kill -0 "$pid" 2>/dev/null; then
                continue
            fi
            status=1
            break
        fi
    done
    if [ -n "$log_dir" ]; then
        echo "$rc" >"$log_dir/${team}_${names[$i]}.status"
    fi
done
exit "$status"
