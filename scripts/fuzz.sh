#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (the "fuzz" preset: clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each one for
# SECONDS seconds (default 30) on a scratch copy of its seed corpus, so the
# repository's corpus is never written to. Fails when any target crashes,
# leaks, hangs or reports undefined behaviour; the input that did it is kept
# in the scratch folder, whose path is printed.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. bash scripts/fuzz.sh 60 mci profile
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true

bash scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

# In memory when the machine has a /dev/shm: every input is written to a file.
scratch_base="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm
scratch="$(mktemp -d "$scratch_base/reedwing-fuzz.XXXXXX")"
echo "fuzz: scratch folder $scratch"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=()
for t in "${targets[@]}"; do
  program="build/fuzz/fuzz/${t}_fuzz"
  [ -x "$program" ] || { echo "fuzz: no target $t"; failed+=("$t"); continue; }
  mkdir -p "$scratch/$t/corpus" "$scratch/$t/found"
  cp fuzz/corpus/"$t"/* "$scratch/$t/corpus/"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  if REEDWING_FUZZ_SCRATCH="$scratch/$t/files" "$program" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
      "${dict[@]}" -artifact_prefix="$scratch/$t/found/" "$scratch/$t/corpus" \
      >"$scratch/$t/log.txt" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t/log.txt")"
    echo "fuzz: $t ok, ${runs:-?} runs in ${seconds}s"
  else
    echo "fuzz: $t FAILED (log and input in $scratch/$t)"
    grep -E "ERROR|runtime error|check failed|SUMMARY" "$scratch/$t/log.txt" | head -5 || true
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
rm -rf "$scratch"
echo "fuzz: all ${#targets[@]} targets clean"
