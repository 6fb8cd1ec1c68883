#!/usr/bin/env bash
# The score server's load benchmark: builds the game, mw_scores and the
# benchmark, then runs it on this machine over loopback only (a private
# PostgreSQL cluster, two API processes, two verifiers; by default 100 clients
# submitting 2,000 runs). Arguments go to mw_scores_load (--clients, --runs,
# --days, --variants, --verifier-workers, --timeout). The figures are in
# docs/server.md.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MW_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" marblewick mw_scores mw_scores_load
MW_SOURCE_DIR="$root" MW_BINARY_DIR="$build" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$build/bin/mw_scores_load" "$@"
