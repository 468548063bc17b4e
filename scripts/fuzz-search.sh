#!/usr/bin/env bash
# The longer search for new faults, with fresh random seeds each time:
#   bash scripts/fuzz-search.sh [seconds per target] [targets...]
# (default 600 s, every target; FUZZ_JOBS targets at a time, default 4). Each target
# goes on after a crash until its time is up. The corpus each search grows is kept in
# build-fuzz/search/<target> for the next one; the inputs that crash, leak, hang or
# trip a sanitizer go to build-fuzz/artifacts/ and are listed at the end with the
# command that keeps them as regressions, which scripts/fuzz.sh and ctest then replay.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz-targets.sh
seconds="${1:-600}"
(($#)) && shift
targets=("$@")
((${#targets[@]})) || targets=("${FUZZ_TARGETS[@]}")
for target in "${targets[@]}"; do fuzz_known_target "${target}"; done
build_fuzz_targets

mkdir -p build-fuzz/artifacts build-fuzz/search
started="$(mktemp build-fuzz/search/started.XXXXXX)"
search() {
  local target="$1" corpus="build-fuzz/search/$1" kept=()
  mkdir -p "${corpus}"
  [ -d "fuzz/regressions/$1" ] && kept=("fuzz/regressions/$1")
  echo "searching ${target} for ${seconds} s"
  "build-fuzz/fuzz_${target}" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -timeout=30 \
    -max_total_time="${seconds}" -artifact_prefix="build-fuzz/artifacts/${target}-" $(fuzz_dict_option "${target}") \
    "${corpus}" "fuzz/corpus/${target}" "${kept[@]}" >"build-fuzz/search/${target}.log" 2>&1 || true
  echo "${target} searched (log: build-fuzz/search/${target}.log)"
}
export -f search fuzz_dict_option
export seconds
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_JOBS:-4}" -I{} bash -c 'search "$@"' _ {}

found=0
for target in "${targets[@]}"; do
  for input in $(find build-fuzz/artifacts -maxdepth 1 -type f -name "${target}-*" -newer "${started}" | sort); do
    ((found += 1))
    echo "found by ${target}: ${input}"
    echo "  replay:  build-fuzz/fuzz_${target} ${input}"
    echo "  keep:    cp ${input} fuzz/regressions/${target}/<what-it-finds>   (then mend the fault)"
  done
done
rm -f "${started}"
echo "search over: ${found} new finding(s)"
