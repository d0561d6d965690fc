#!/usr/bin/env bash
# Runs every fuzz target of a build folder at once, each for the given time, and fails when one
# of them fails, showing that target's whole report.
#   usage: fuzz_run.sh BUILD SEEDS SECONDS [libFuzzer options...]
# Conventions:
#   BUILD/fuzz_*              every executable of this name is a target;
#   SEEDS/<target>/           the target's seeds, when the folder exists;
#   BUILD/corpus/<target>/    the corpus the runs grow, kept for the next run;
#   BUILD/crashes/<target>/   an input that crashed, leaked or ran too long (the target runs
#                             in this folder, so nothing it writes lands anywhere else);
#   BUILD/tmp/<target>/       its TEMP and TMPDIR, emptied before each run: what a crashed run
#                             could not remove stays in the build folder;
#   BUILD/logs/<target>.log   the whole output of the last run.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 BUILD SEEDS SECONDS [libFuzzer options...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
seeds=$(cd "$2" && pwd)
seconds=$3
shift 3

names=()
pids=()
for target in "$build"/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  crashes="$build/crashes/$name"
  tmp="$build/tmp/$name"
  rm -rf "$tmp"
  mkdir -p "$corpus" "$crashes" "$tmp" "$build/logs"
  folders=("$corpus")
  [ -d "$seeds/$name" ] && folders+=("$seeds/$name")
  (cd "$crashes" && TEMP="$tmp" TMPDIR="$tmp" exec "$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
     -artifact_prefix="$crashes/" "$@" "${folders[@]}") >"$build/logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz: no fuzz_* target in $build" >&2
  exit 1
fi

failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log="$build/logs/$name.log"
  if wait "${pids[$i]}"; then
    echo "fuzz: $name: $(grep -h '^Done [0-9]* runs' "$log" | tail -n 1)"
  else
    failed=1
    echo "fuzz: $name FAILED; its whole report ($log):"
    cat "$log"
    echo "fuzz: $name: inputs kept in $build/crashes/$name:"
    ls -l "$build/crashes/$name"
  fi
done
exit $failed
