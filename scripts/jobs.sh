#!/usr/bin/env bash
# Sourced by the scripts that build: how many jobs a build or a test run may use at once, so that a
# shared machine can be spared with MIRVALDEX_JOBS=3 (default: every processor).
build_jobs() {
  echo "${MIRVALDEX_JOBS:-$(nproc)}"
}
