#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) into ./build-fuzz and runs the fixed pass: first every
# input kept from earlier findings (fuzz/regressions/<target>), then each target from
# its seeds (fuzz/corpus/<target>) with a fixed random seed for a fixed number of
# inputs, so that two passes over one commit run the same inputs and agree. New inputs
# go to a scratch folder emptied at every pass. Fails on the first crash, leak or
# sanitizer report; the input that caused it is left in build-fuzz/artifacts/.
# The search for new faults with fresh seeds is scripts/fuzz-search.sh.
#   FUZZ_SEED   the random seed of the pass (default 1)
#   FUZZ_JOBS   targets run at once (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz-targets.sh
seed="${FUZZ_SEED:-1}"
build_fuzz_targets

# libFuzzer learns from the values the targets compare, pointers among them: with the
# addresses laid out alike every time, the pass mutates alike. Where the system does
# not allow it the pass still runs, but its numbers may differ from run to run.
# The targets also start with the same environment whoever runs the pass, wherever: the
# environment's size moves the stack, and with it the addresses compared there.
same_addresses=(env -i PATH=/usr/bin:/bin QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen)
if setarch "$(uname -m)" -R true 2>/dev/null; then
  same_addresses+=(setarch "$(uname -m)" -R)
else
  echo "warning: address randomisation stays on; fuzz statistics may differ between passes" >&2
fi

# One target's share of the pass, its report in build-fuzz/pass/<target>.out; false when
# it failed.
pass_target() {
  local target=$1 program="build-fuzz/fuzz_$1" started="${SECONDS}" log
  local scratch="build-fuzz/pass/${target}"   # where libFuzzer writes the inputs it finds
  rm -rf "${scratch}"
  mkdir -p "${scratch}"
  local -a kept
  mapfile -t kept < <(find "fuzz/regressions/${target}" -type f 2>/dev/null | sort)
  if ((${#kept[@]})); then
    echo "replaying ${#kept[@]} kept input(s) of ${target}"
    log="build-fuzz/pass/${target}-kept.log"
    "${same_addresses[@]}" "${program}" -artifact_prefix="build-fuzz/artifacts/${target}-" "${kept[@]}" >"${log}" 2>&1 \
      || { tail -n 60 "${log}"; echo "fuzz_${target} failed on a kept input"; return 1; }
  fi
  log="build-fuzz/pass/${target}.log"
  echo "fuzzing ${target} for ${FUZZ_RUNS[${target}]} inputs from seed ${seed}"
  "${same_addresses[@]}" "${program}" -seed="${seed}" -runs="${FUZZ_RUNS[${target}]}" -reload=0 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/${target}-" $(fuzz_dict_option "${target}") \
    "${scratch}" "fuzz/corpus/${target}" >"${log}" 2>&1 \
    || { tail -n 60 "${log}"; echo "fuzz_${target} failed"; return 1; }
  grep -E "^(stat::number_of_executed_units|stat::new_units_added)|^#[0-9]+[[:space:]]+DONE" "${log}" || true
  echo "${target} took $((SECONDS - started)) s"
}

mkdir -p build-fuzz/artifacts build-fuzz/pass
for target in "${FUZZ_TARGETS[@]}"; do
  if [ -z "$(ls -A "fuzz/corpus/${target}" 2>/dev/null)" ]; then
    echo "fuzz/corpus/${target} holds no seeds" >&2
    exit 1
  fi
done

# The targets run side by side, one a core: each runs its own fixed inputs, so the
# result is the same however many run at once. Reports come in the list's order.
jobs="${FUZZ_JOBS:-$(nproc)}"
for target in "${FUZZ_TARGETS[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  rm -f "build-fuzz/pass/${target}.failed"
  { pass_target "${target}" >"build-fuzz/pass/${target}.out" 2>&1 || touch "build-fuzz/pass/${target}.failed"; } &
done
wait
status=0
for target in "${FUZZ_TARGETS[@]}"; do
  cat "build-fuzz/pass/${target}.out"
  [ -e "build-fuzz/pass/${target}.failed" ] && status=1
done
((status == 0)) || { echo "the fuzz pass failed" >&2; exit 1; }
