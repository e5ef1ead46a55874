# Sourced by the scripts of this folder: runs the phases of a script and, when
# the script ends (passing or failing), prints the wall time and the CPU time
# (user + system, of the script and every process it waited for) of each phase
# and of the whole run.
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

phase_names=()
phase_walls=()
phase_cpus=()
clock_ticks=$(getconf CLK_TCK)
run_start_ms=$(date +%s%3N)

# The CPU time of this shell and its waited-for children, in clock ticks.
cpu_ticks() {
    local stat fields
    stat=$(</proc/$$/stat)
    # Fields after the command name, which is in parentheses and may hold spaces.
    read -ra fields <<<"${stat##*) }"
    # utime, stime, cutime, cstime are fields 14-17 of the line, 12-15 here.
    echo $((fields[11] + fields[12] + fields[13] + fields[14]))
}
run_start_ticks=$(cpu_ticks)

# phase NAME COMMAND...: runs the command as one phase of the cost report.
phase() {
    local name=$1 start_ms start_ticks status=0
    shift
    start_ms=$(date +%s%3N)
    start_ticks=$(cpu_ticks)
    "$@" || status=$?
    phase_names+=("$name")
    phase_walls+=($(($(date +%s%3N) - start_ms)))
    phase_cpus+=($(($(cpu_ticks) - start_ticks)))
    return $status
}

cost_line() {
    awk -v name="$1" -v ms="$2" -v ticks="$3" -v hz="$clock_ticks" \
        'BEGIN { printf "  %-36s %7.1f s wall %7.1f CPU-min\n", name, ms / 1000, ticks / hz / 60 }'
}

print_phase_costs() {
    local i total_wall total_cpu
    total_wall=$(($(date +%s%3N) - run_start_ms))
    total_cpu=$(($(cpu_ticks) - run_start_ticks))
    echo
    echo "Cost of this run (wall time, CPU time as user + system):"
    for i in "${!phase_names[@]}"; do
        cost_line "${phase_names[$i]}" "${phase_walls[$i]}" "${phase_cpus[$i]}"
    done
    cost_line "whole run" "$total_wall" "$total_cpu"
}
trap print_phase_costs EXIT
