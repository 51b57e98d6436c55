#!/usr/bin/env bash
# Runs ctest on a build folder, then prints the seeds the randomised tests drew (the monkey, the kill
# tests) and how many kills landed in the middle of a save, which ctest keeps to itself when a test
# passes: ./scripts/ctest.sh BUILD_FOLDER [ctest options]
set -euo pipefail
build=$1
shift
status=0
ctest --test-dir "$build" "$@" || status=$?
grep -hE "^[a-z ]+ (seed [0-9]+[^(]* \(replay with |kill test: [0-9]+ of [0-9]+ kills landed)" \
    "$build/Testing/Temporary/LastTest.log" || true
exit $status
