#!/bin/sh
# fuzz/run.sh BUILD SECONDS [RUNS [WORK]]: runs every fuzz target of
# BUILD/fuzzbin (FUZZ_TARGETS: only those named) for SECONDS (or RUNS
# executions, whichever comes first), FUZZ_JOBS (4) at a time, each on its
# corpus WORK/corpus/NAME (WORK is BUILD unless given; seeded from
# BUILD/seeds/NAME, which fuzz/seeds.sh makes with tools/sampledata). Prints
# one line per target: executions, seconds and the result; a finding leaves
# its input in WORK/findings/NAME/ and makes the exit code 1. Exit code 77
# (skipped) when clang++ or the fuzz build is missing.
run_one() {
    t=$1
    name=${t#fuzz_}
    corpus="$work/corpus/$name"
    mkdir -p "$corpus" "$work/findings/$name"
    [ -d "$build/seeds/$name" ] && cp -n "$build/seeds/$name"/* "$corpus"/ 2>/dev/null
    log="$work/logs/$name.log"
    start=$(date +%s)
    [ -d /dev/shm ] && export TMPDIR=/dev/shm   # the targets' emulated PCs
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzzbin/$t" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
        -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$work/findings/$name/" "$corpus" >"$log" 2>&1
    rc=$?
    end=$(date +%s)
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ $rc -eq 0 ]; then result="no finding"; else result="FINDING (exit $rc, see $log)"; fi
    printf '%-10s %12s executions %6s s  %s\n' "$name" "${execs:-?}" $((end - start)) "$result"
    [ $rc -eq 0 ]
}

if [ "$1" = "--one" ]; then
    shift
    build=$1 work=$2 seconds=$3 runs=$4
    run_one "$5"
    exit $?
fi

build=$1
seconds=${2:-60}
runs=${3:--1}
work=${4:-$1}
jobs=${FUZZ_JOBS:-4}
if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: skipped, clang++ is not installed (Debian package clang)"
    exit 77
fi
if [ ! -d "$build/fuzzbin" ] || [ -z "$(ls "$build/fuzzbin" 2>/dev/null)" ]; then
    echo "fuzz: skipped, no fuzz build in $build (make fuzz builds it)"
    exit 77
fi
build=$(cd "$build" && pwd)
mkdir -p "$work/logs" "$work/corpus" "$work/findings"
work=$(cd "$work" && pwd)


status=0
targets=$(ls "$build/fuzzbin")
[ -n "$FUZZ_TARGETS" ] && targets=$(for n in $FUZZ_TARGETS; do echo "fuzz_$n"; done)
out=$(echo "$targets" | xargs -P "$jobs" -I{} "$0" --one "$build" "$work" "$seconds" "$runs" {}) || status=1
echo "$out" | sort
exit $status
