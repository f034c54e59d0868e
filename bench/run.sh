#!/usr/bin/env bash
# Builds and runs the benchmarks, PostgreSQL included (a throw-away server for the run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh bench_query_fetch bench_street_search bench_block_grid bench_collar_hub bench_collar_moves bench_protocol_screens bench_reception bench_field_bulletin bench_sample_save bench_result_queue bench_laudo bench_release_list bench_canine_search bench_spraying_export bench_spraying_search bench_spraying_bulletin_print bench_larval_archive bench_conference_sheet bench_protocol_printout bench_follow_up bench_startup
state=$(mktemp -d)
trap 'bash scripts/pg-test-server.sh stop "$state"; rm -rf "$state"' EXIT
bash scripts/pg-test-server.sh start "$state" >/dev/null
read -r host port user < "$state/conn"
psql -h "$host" -p "$port" -U "$user" -d postgres -qc "create database vetra_bench" >/dev/null
export VETRA_BENCH_PG="$host $port $user vetra_bench"
build/bench/bench_query_fetch "$@"
build/bench/bench_street_search "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_block_grid "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_collar_hub "$@"
build/bench/bench_collar_moves "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_protocol_screens "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_reception "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_field_bulletin "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_sample_save "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_result_queue "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_laudo "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_release_list "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_canine_search "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_spraying_export "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_spraying_search "$@"
build/bench/bench_spraying_bulletin_print "$@"
build/bench/bench_larval_archive "$@"
build/bench/bench_conference_sheet "$@"
build/bench/bench_protocol_printout "$@"
build/bench/bench_follow_up "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/bench/bench_startup "$@"
