#!/usr/bin/env bash
# Builds and runs the benchmarks, PostgreSQL included (a throw-away server for the run).
# VETRA_BENCH_ONLY="bench_statements bench_server_paths" builds and runs those programs alone;
# the arguments go to every program run (e.g. --benchmark_filter=...).
set -euo pipefail
cd "$(dirname "$0")/.."
all=(bench_query_fetch bench_street_search bench_block_grid bench_collar_hub bench_collar_moves bench_protocol_screens
     bench_reception bench_field_bulletin bench_sample_save bench_result_queue bench_laudo bench_release_list
     bench_canine_search bench_spraying_export bench_spraying_search bench_spraying_bulletin_print bench_larval_archive
     bench_conference_sheet bench_protocol_printout bench_follow_up bench_startup bench_statements bench_server_paths)
read -r -a programs <<< "${VETRA_BENCH_ONLY:-${all[*]}}"
scripts/install-deps.sh
scripts/build.sh "${programs[@]}"
state=$(mktemp -d)
trap 'bash scripts/pg-test-server.sh stop "$state"; rm -rf "$state"' EXIT
bash scripts/pg-test-server.sh start "$state" >/dev/null
read -r host port user < "$state/conn"
psql -h "$host" -p "$port" -U "$user" -d postgres -qc "create database vetra_bench" >/dev/null
export VETRA_BENCH_PG="$host $port $user vetra_bench"
# The programs that open windows need a platform; offscreen unless one is chosen.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for program in "${programs[@]}"; do
  "build/bench/$program" "$@"
done
